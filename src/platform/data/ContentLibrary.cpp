#include "platform/data/ContentLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace platform {

namespace fs = std::filesystem;

std::optional<fs::path> ContentLibrary::Resolve(const std::string& path, LoadErrors& errors) const {
    fs::path rel(path);
    bool climbs = std::any_of(rel.begin(), rel.end(), [](const fs::path& part) { return part == ".."; });
    if (path.empty() || rel.is_absolute() || climbs) {
        errors.push_back({path, "", "a content path must be relative and stay inside the content folder"});
        return std::nullopt;
    }
    if (!rel.has_extension())
        rel += ".json";
    return root_ / rel;
}

// Line and column of a byte offset, for syntax errors.
static std::string LineColumn(const std::string& text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::optional<nlohmann::json> ContentLibrary::ReadJson(const std::string& path, LoadErrors& errors) const {
    auto file = Resolve(path, errors);
    if (!file)
        return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) {
        errors.push_back({path, "", "cannot open " + file->filename().string()});
        return std::nullopt;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    std::string text = buffer.str();
    try {
        return nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        // Keep the reason, drop the library's own prefix.
        if (auto colon = what.find("error:"); colon != std::string::npos)
            what = what.substr(colon + 6);
        errors.push_back(
            {path, "", "not valid JSON at " + LineColumn(text, e.byte ? e.byte - 1 : 0) + ":" + what});
        return std::nullopt;
    }
}

std::vector<std::string> ContentLibrary::ListJsonFiles() const {
    std::vector<std::string> out;
    std::error_code ec;
    if (!fs::is_directory(root_, ec))
        return out;
    for (auto it = fs::recursive_directory_iterator(root_, ec); it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (ec)
            break;
        if (!it->is_regular_file() || it->path().extension() != ".json")
            continue;
        fs::path rel = fs::relative(it->path(), root_);
        rel.replace_extension();
        out.push_back(rel.generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace platform
