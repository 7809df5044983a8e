/*
 * Keeps track of the place being read, stamps it on each error, and looks up the file's objects by
 * id. The place is a list of tokens that becomes a JSON pointer only when asked for.
 */
#include "platform/data/ReadContext.h"

#include "platform/data/ContentLibrary.h"
#include "platform/reflect/TypeInfo.h"
#include "platform/reflect/TypeRegistry.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"

namespace platform {

ReadContext::ReadContext(const std::string& path, ContentLibrary* content, LoadErrors& errors)
    : file_(ContentLibrary::FileName(path)), content_(content), errors_(errors) {}

std::string ReadContext::Pointer() const {
    std::string out;
    // The tokens "nodes", "0", "a/b" give "/nodes/0/a~1b"; no tokens give an empty string, the
    // whole document.
    for (const std::string& token : path_) {
        out += '/';
        // JSON pointer escapes: ~ as ~0, / as ~1.
        for (char c : token) {
            if (c == '~')
                out += "~0";
            else if (c == '/')
                out += "~1";
            else
                out += c;
        }
    }
    return out;
}

void ReadContext::Error(const std::string& message) {
    errors_.push_back({file_, Pointer(), message});
}

// The causes are copied unchanged after the message, so they keep their own file and pointer.
void ReadContext::Error(const std::string& message, const LoadErrors& causes) {
    Error(message);
    errors_.insert(errors_.end(), causes.begin(), causes.end());
}

Node* ReadContext::FindNode(const std::string& id) const {
    auto it = nodes_.find(id);
    return it == nodes_.end() ? nullptr : it->second;
}

Component* ReadContext::FindComponent(const std::string& id, const TypeInfo& type) const {
    // A component's own id settles the lookup: if its type does not fit, the result is nullptr and
    // no node is tried.
    if (auto it = components_.find(id); it != components_.end())
        return it->second->Type().IsA(type) ? it->second : nullptr;
    if (Node* node = FindNode(id))
        for (const auto& c : node->Components())
            if (c->Type().IsA(type))
                return c.get();
    return nullptr;
}

} // namespace platform
