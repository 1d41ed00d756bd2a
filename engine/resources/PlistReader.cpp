// PlistReader: a pugixml DOM walk with strict element and number checks.
#include "engine/resources/PlistReader.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

#include "engine/base/Log.h"
#include "engine/resources/Codec.h"
#include "engine/resources/FileUtils.h"

namespace engine {
namespace {

// Turns plist XML into a Value tree and reports failure as a logged reason plus a null Value. The
// file readers fetch the bytes and pass them to parse, which checks the size, builds the DOM and
// hands the first element inside <plist> to a Walker. The Walker recurses through arrays and
// dicts, and a false from any level unwinds the whole walk, so no partial tree is returned. The
// map versions add a check that the root is a dict.
std::string trimmed(const char* s) {
    std::string t(s);
    auto notSpace = [](char c) { return c != ' ' && c != '\n' && c != '\r' && c != '\t'; };
    // b and e close in on the text from both ends: " 42\n" gives b = 1 and e = 3, so "42". Text
    // that is all blanks ends with b == e and gives "".
    std::size_t b = 0, e = t.size();
    while (b < e && !notSpace(t[b])) ++b;
    while (e > b && !notSpace(t[e - 1])) --e;
    return t.substr(b, e - b);
}

struct Walker {
    std::string error;

    // Returns false so that a caller can record the reason and give up in one statement. The first
    // reason is kept.
    bool fail(const pugi::xml_node& node, const std::string& why) {
        if (error.empty()) error = why + " at <" + std::string(node.name()) + ">";
        return false;
    }

    bool convert(const pugi::xml_node& node, int depth, Value& out) {
        // The root is depth 0, so an element at depth 64 is still converted and one at 65 is
        // refused. This bounds the recursion on the stack.
        if (depth > PlistReader::kMaxDepth) return fail(node, "nesting deeper than 64");
        const char* name = node.name();
        if (!std::strcmp(name, "dict")) return convertDict(node, depth, out);
        if (!std::strcmp(name, "array")) {
            ValueVector items;
            for (pugi::xml_node child : node.children()) {
                // Text and other non-element nodes between the items are skipped, not treated as
                // errors.
                if (child.type() != pugi::node_element) continue;
                Value v;
                if (!convert(child, depth + 1, v)) return false;
                items.push_back(std::move(v));
            }
            out = Value(std::move(items));
            return true;
        }
        // The text is not trimmed here, and the form of a date is not checked.
        if (!std::strcmp(name, "string") || !std::strcmp(name, "date")) {
            out = Value(std::string(node.child_value()));
            return true;
        }
        if (!std::strcmp(name, "integer")) return convertInteger(node, out);
        if (!std::strcmp(name, "real")) {
            std::string text = trimmed(node.child_value());
            char* end = nullptr;
            double d = std::strtod(text.c_str(), &end);
            // strtod accepts a numeric prefix, so "1.5x" is caught by where it stopped. Empty text
            // needs its own test because there it stops at the terminator too.
            if (text.empty() || *end != '\0') return fail(node, "bad real \"" + text + "\"");
            out = Value(d);
            return true;
        }
        if (!std::strcmp(name, "true") || !std::strcmp(name, "false")) {
            out = Value(name[0] == 't');
            return true;
        }
        if (!std::strcmp(name, "data")) {
            std::vector<std::uint8_t> bytes;
            if (!base64Decode(node.child_value(), bytes)) return fail(node, "bad base64");
            // Built from the range, so zero bytes inside the data do not end the string.
            out = Value(std::string(bytes.begin(), bytes.end()));
            return true;
        }
        return fail(node, "unknown element");
    }

    bool convertInteger(const pugi::xml_node& node, Value& out) {
        std::string text = trimmed(node.child_value());
        char* end = nullptr;
        // strtoll sets errno on overflow but does not clear it on success, so an old ERANGE would
        // be mistaken for one of its own.
        errno = 0;
        long long v = std::strtoll(text.c_str(), &end, 10);
        if (text.empty() || *end != '\0') return fail(node, "bad integer \"" + text + "\"");
        // 2147483647 stays an int; 3000000000 fits a long long but not an int and becomes a
        // double. ERANGE covers numbers too long even for a long long.
        if (errno == ERANGE || v < INT_MIN || v > INT_MAX) {
            // Kept, but it no longer fits an int.
            out = Value(std::strtod(text.c_str(), nullptr));
            return true;
        }
        out = Value(static_cast<int>(v));
        return true;
    }

    bool convertDict(const pugi::xml_node& node, int depth, Value& out) {
        ValueMap map;
        pugi::xml_node child = node.first_child();
        // Returns n itself when it is already an element, so callers pass the next sibling to move
        // on. The result is a null node when the siblings run out.
        auto nextElement = [](pugi::xml_node n) {
            while (n && n.type() != pugi::node_element) n = n.next_sibling();
            return n;
        };
        for (child = nextElement(child); child; child = nextElement(child.next_sibling())) {
            if (std::strcmp(child.name(), "key") != 0) return fail(child, "expected <key> in dict");
            std::string key = child.child_value();
            // Whatever element follows the key is its value. With two <key> elements in a row, the
            // second is taken as the value and convert refuses it as an unknown element.
            pugi::xml_node valueNode = nextElement(child.next_sibling());
            if (!valueNode) return fail(child, "key \"" + key + "\" has no value");
            Value v;
            if (!convert(valueNode, depth + 1, v)) return false;
            // A key that appears twice keeps its last value.
            map[key] = std::move(v);
            // Steps onto the value, so the loop's own advance lands on the next key.
            child = valueNode;
        }
        out = Value(std::move(map));
        return true;
    }
};

}  // namespace

Value PlistReader::parse(const std::uint8_t* data, std::size_t size) {
    if (!data || size == 0) {
        log("PlistReader: empty input");
        return {};
    }
    if (size > kMaxSize) {
        log("PlistReader: %zu bytes is more than a plist may hold", size);
        return {};
    }
    // The nodes used below are handles into this document, so it has to live until the walk is
    // done. The Value tree holds its own strings and does not depend on it.
    pugi::xml_document doc;
    pugi::xml_parse_result parsed =
        doc.load_buffer(data, size, pugi::parse_default, pugi::encoding_utf8);
    if (!parsed) {
        log("PlistReader: XML error at byte %td: %s", parsed.offset, parsed.description());
        return {};
    }
    pugi::xml_node plist = doc.child("plist");
    if (!plist) {
        log("PlistReader: no <plist> root element");
        return {};
    }
    // Only the first element counts; any later siblings inside <plist> are ignored.
    pugi::xml_node root =
        plist.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
    if (!root) {
        log("PlistReader: <plist> is empty");
        return {};
    }
    Walker walker;
    Value out;
    if (!walker.convert(root, 0, out)) {
        log("PlistReader: %s", walker.error.c_str());
        return {};
    }
    return out;
}

Value PlistReader::readFile(const std::string& path) {
    std::vector<std::uint8_t> bytes = FileUtils::getInstance()->getDataFromFile(path);
    // An empty file ends up here as well, since it looks the same as a failed read.
    if (bytes.empty()) {
        log("PlistReader: cannot read %s", path.c_str());
        return {};
    }
    Value v = parse(bytes.data(), bytes.size());
    // parse logs the reason without knowing the file, so this second line adds the path.
    if (v.isNull()) log("PlistReader: %s is not a valid plist", path.c_str());
    return v;
}

ValueMap PlistReader::parseMap(const std::uint8_t* data, std::size_t size) {
    Value v = parse(data, size);
    if (v.getType() == Value::Type::Map) return std::move(v.asValueMap());
    // A null Value was already logged by parse, so only a root of the wrong type is reported here.
    if (!v.isNull()) log("PlistReader: root is not a dict");
    return {};
}

ValueMap PlistReader::readMapFile(const std::string& path) {
    Value v = readFile(path);
    if (v.getType() == Value::Type::Map) return std::move(v.asValueMap());
    if (!v.isNull()) log("PlistReader: root of %s is not a dict", path.c_str());
    return {};
}

}  // namespace engine
