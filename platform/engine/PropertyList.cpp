/*
 * Turns property-list XML into Values and back. parse() lets libxml2 build a tree, read_value()
 * walks it recursively into a Value, and the tree is freed before the result is returned.
 * parse_dict() and read_dict() narrow that to a dictionary, so a failure and an empty dictionary
 * look the same to their callers. write() goes the other way through write_value(), which indents
 * by depth and escapes keys and text.
 */
#include "platform/engine/PropertyList.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>

#include "platform/engine/Files.h"

namespace eng::plist {
namespace {

// 33,554,432 bytes, which also keeps the size within the int that xmlReadMemory takes.
constexpr std::size_t kMaxBytes = 32u << 20;
constexpr int kMaxDepth = 64;

bool named(const xmlNode* n, const char* name) {
    return n->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(n->name), name) == 0;
}

// CDATA sits in a node of its own, so the pieces are joined: text ab followed by CDATA cd gives
// abcd. Child elements are skipped.
std::string text_of(const xmlNode* n) {
    std::string out;
    for (const xmlNode* c = n->children; c; c = c->next)
        if ((c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE) && c->content)
            out += reinterpret_cast<const char*>(c->content);
    return out;
}

const xmlNode* first_element(const xmlNode* n) {
    for (; n; n = n->next)
        if (n->type == XML_ELEMENT_NODE) return n;
    return nullptr;
}

// The root has depth 0, so a value at depth 64 is still read and one at 65 becomes null, which
// bounds the recursion. Unknown elements become null too.
Value read_value(const xmlNode* n, int depth) {
    if (depth > kMaxDepth) return {};
    if (named(n, "dict")) {
        ValueMap m;
        for (const xmlNode* c = first_element(n->children); c; c = first_element(c->next)) {
            if (!named(c, "key")) continue;
            std::string key = text_of(c);
            const xmlNode* v = first_element(c->next);
            if (!v) break;
            // c stays on the valueless key and the loop step moves on to the next one. With key a,
            // key b, integer 1, only b is stored, as 1.
            if (named(v, "key")) continue;  // a key without a value
            m[key] = read_value(v, depth + 1);
            // The loop step then starts after the value just read. A repeated key overwrites its
            // earlier entry.
            c = v;
        }
        return Value(std::move(m));
    }
    if (named(n, "array")) {
        ValueVector v;
        // A null from an unknown or too deep element is still pushed, so later items keep their
        // index.
        for (const xmlNode* c = first_element(n->children); c; c = first_element(c->next))
            v.push_back(read_value(c, depth + 1));
        return Value(std::move(v));
    }
    if (named(n, "string") || named(n, "date") || named(n, "data")) return Value(text_of(n));
    if (named(n, "integer")) {
        Value t(text_of(n));
        return Value(t.as_int());
    }
    if (named(n, "real")) {
        Value t(text_of(n));
        return Value(t.as_double());
    }
    if (named(n, "true")) return Value(true);
    if (named(n, "false")) return Value(false);
    return {};
}

void write_value(const Value& v, std::string& out, int depth);

void escape(const std::string& s, std::string& out) {
    // Going character by character means the ampersands added here are not escaped again.
    for (char ch : s) {
        switch (ch) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            // A reader turns every raw line end into "\n"; only a character reference keeps a
            // carriage return that a value holds.
            case '\r': out += "&#13;"; break;
            default: out += ch;
        }
    }
}

void indent(std::string& out, int depth) { out.append(static_cast<std::size_t>(depth) * 2, ' '); }

void write_value(const Value& v, std::string& out, int depth) {
    indent(out, depth);
    switch (v.type()) {
        case Value::Type::dict:
            out += "<dict>\n";
            for (const auto& [k, m] : v.as_dict()) {
                indent(out, depth + 1);
                out += "<key>";
                escape(k, out);
                out += "</key>\n";
                write_value(m, out, depth + 1);
            }
            indent(out, depth);
            out += "</dict>\n";
            return;
        case Value::Type::list:
            out += "<array>\n";
            for (const auto& m : v.as_list()) write_value(m, out, depth + 1);
            indent(out, depth);
            out += "</array>\n";
            return;
        case Value::Type::boolean: out += v.as_bool() ? "<true/>\n" : "<false/>\n"; return;
        case Value::Type::integer: out += "<integer>" + v.as_string() + "</integer>\n"; return;
        case Value::Type::real: out += "<real>" + v.as_string() + "</real>\n"; return;
        case Value::Type::text:
            out += "<string>";
            escape(v.as_string(), out);
            out += "</string>\n";
            return;
        // The format has no null element, so a null is written as an empty string.
        case Value::Type::null: out += "<string></string>\n"; return;
    }
}

}  // namespace

Value parse(std::string_view xml) {
    if (xml.empty() || xml.size() > kMaxBytes) return {};
    // No network, no DTD loading, no entity substitution: outside files are never read.
    int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOBLANKS;
    xmlDoc* doc = xmlReadMemory(xml.data(), static_cast<int>(xml.size()), "plist.xml", nullptr, options);
    if (!doc) return {};
    Value out;
    const xmlNode* root = xmlDocGetRootElement(doc);
    // A bare root such as dict, without the plist wrapper, is read too; inside the wrapper only
    // the first element counts.
    if (root && named(root, "plist")) {
        if (const xmlNode* v = first_element(root->children)) out = read_value(v, 0);
    } else if (root) {
        out = read_value(root, 0);
    }
    xmlFreeDoc(doc);
    return out;
}

ValueMap parse_dict(std::string_view xml) {
    Value v = parse(xml);
    return v.is_dict() ? v.as_dict() : ValueMap{};
}

ValueMap read_dict(std::string_view name) { return parse_dict(files::read_text(name)); }

std::string write(const Value& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<plist version=\"1.0\">\n";
    write_value(root, out, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace eng::plist
