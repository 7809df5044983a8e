/*
 * Builds a node template by taking a file's JSON from the content library and handing it to a
 * TemplateReader. LoadAsset is ReadFile with the one-root rule switched on. The template object is
 * made only after a read that added no errors, so a caller gets a complete template or nullptr.
 */
#include "platform/data/NodeTemplate.h"

#include "platform/data/ContentLibrary.h"
#include "platform/data/TemplateReader.h"
#include "platform/scene/Node.h"

namespace platform {

// Defined here because destroying the unique_ptr<Node> roots needs the complete Node type, which
// the header only forward-declares.
NodeTemplate::~NodeTemplate() = default;

std::shared_ptr<NodeTemplate> NodeTemplate::LoadAsset(const std::string& path, ContentLibrary& content,
                                                      LoadErrors& errors) {
    return ReadFile(path, content, errors, true);
}

std::shared_ptr<NodeTemplate> NodeTemplate::ReadFile(const std::string& path, ContentLibrary& content,
                                                     LoadErrors& errors, bool singleRoot) {
    auto document = content.ReadJson(path, errors);
    if (!document)
        return nullptr;
    // The list may already hold errors of other files, so only growth past this count means
    // failure.
    size_t before = errors.size();
    TemplateReader reader(path, content, errors);
    auto roots = reader.Read(*document);
    if (errors.size() > before)
        return nullptr;
    if (singleRoot && roots.size() != 1) {
        errors.push_back(
            {ContentLibrary::FileName(path), "/nodes", "a node template holds exactly one root node"});
        return nullptr;
    }
    auto result = std::make_shared<NodeTemplate>();
    result->path_ = path;
    result->roots_ = std::move(roots);
    result->ids_ = reader.Ids();
    return result;
}

} // namespace platform
