/*
 * Implements a value that carries one of several types and converts on reading. The type tag says
 * which field holds the content, while lists and dictionaries live on the heap, each owned by one
 * Value, so a copy is deep and a move hands the pointer over. Reads that find nothing return the
 * caller's fallback or a shared empty object, so they need no check beforehand; list() and dict()
 * instead replace the content when the type differs.
 */
#include "platform/engine/Value.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace eng {
namespace {
// Allocated once and not freed, so references handed out stay usable even while other static
// objects are being destroyed.
const ValueVector& empty_list() { static const auto* v = new ValueVector(); return *v; }
const ValueMap& empty_dict() { static const auto* m = new ValueMap(); return *m; }
const Value& null_value() { static const auto* v = new Value(); return *v; }
}  // namespace

Value::Value(ValueVector v) : type_(Type::list), list_(new ValueVector(std::move(v))) {}
Value::Value(ValueMap m) : type_(Type::dict), dict_(new ValueMap(std::move(m))) {}

Value::Value(const Value& o)
    : type_(o.type_), b_(o.b_), i_(o.i_), d_(o.d_), s_(o.s_),
      list_(o.list_ ? new ValueVector(*o.list_) : nullptr),
      dict_(o.dict_ ? new ValueMap(*o.dict_) : nullptr) {}

Value::Value(Value&& o) noexcept
    : type_(o.type_), b_(o.b_), i_(o.i_), d_(o.d_), s_(std::move(o.s_)), list_(o.list_), dict_(o.dict_) {
    o.list_ = nullptr;
    o.dict_ = nullptr;
    // The tag must follow the pointers: list() and dict() dereference on the tag alone, so a
    // moved-from value has to read as null.
    o.type_ = Type::null;
}

Value& Value::operator=(const Value& o) {
    if (this != &o) {
        // Copying first keeps the old content if an allocation throws, and lets a value be
        // assigned from an element of its own list or dictionary.
        Value copy(o);
        *this = std::move(copy);
    }
    return *this;
}

Value& Value::operator=(Value&& o) noexcept {
    if (this == &o) return *this;
    delete list_;
    delete dict_;
    type_ = o.type_;
    b_ = o.b_;
    i_ = o.i_;
    d_ = o.d_;
    s_ = std::move(o.s_);
    list_ = o.list_;
    dict_ = o.dict_;
    o.list_ = nullptr;
    o.dict_ = nullptr;
    o.type_ = Type::null;
    return *this;
}

Value::~Value() {
    delete list_;
    delete dict_;
}

bool Value::as_bool(bool fallback) const {
    switch (type_) {
        case Type::boolean: return b_;
        case Type::integer: return i_ != 0;
        case Type::real: return d_ != 0;
        case Type::text:
            if (s_ == "true" || s_ == "TRUE" || s_ == "True" || s_ == "yes") return true;
            if (s_ == "false" || s_ == "FALSE" || s_ == "False" || s_ == "no") return false;
            // Other text counts as a number: "2" is true, "0" is false, and "abc" ends up at the
            // fallback, passed through as 1 or 0.
            return as_double(fallback ? 1 : 0) != 0;
        default: return fallback;
    }
}

std::int64_t Value::as_int(std::int64_t fallback) const {
    switch (type_) {
        case Type::boolean: return b_ ? 1 : 0;
        case Type::integer: return i_;
        case Type::real:
            // Casting a double beyond the 64-bit range is undefined; 9.0e18 lies just under the
            // limit of about 9.22e18.
            if (!std::isfinite(d_) || std::fabs(d_) > 9.0e18) return fallback;
            return static_cast<std::int64_t>(d_);
        case Type::text: {
            if (s_.empty()) return fallback;
            errno = 0;
            char* end = nullptr;
            long long v = std::strtoll(s_.c_str(), &end, 10);
            // No leading integer, or one too large: ".5" goes through the double and gives 0.
            if (end == s_.c_str() || errno == ERANGE) {
                double d = as_double(static_cast<double>(fallback));
                if (!std::isfinite(d) || std::fabs(d) > 9.0e18) return fallback;
                return static_cast<std::int64_t>(d);
            }
            // strtoll stops at the point or exponent, so "1e3" arrives here with v = 1 and is read
            // again as 1000; "2.9" gives 2.
            if (*end == '.' || *end == 'e' || *end == 'E') {
                double d = as_double(static_cast<double>(v));
                if (std::isfinite(d) && std::fabs(d) <= 9.0e18) return static_cast<std::int64_t>(d);
            }
            return v;
        }
        default: return fallback;
    }
}

double Value::as_double(double fallback) const {
    switch (type_) {
        case Type::boolean: return b_ ? 1 : 0;
        case Type::integer: return static_cast<double>(i_);
        case Type::real: return d_;
        case Type::text: {
            if (s_.empty()) return fallback;
            char* end = nullptr;
            double v = std::strtod(s_.c_str(), &end);
            // Only text without a leading number falls back; "12px" reads as 12.
            if (end == s_.c_str()) return fallback;
            return v;
        }
        default: return fallback;
    }
}

std::string Value::as_string() const {
    switch (type_) {
        case Type::boolean: return b_ ? "true" : "false";
        case Type::integer: return std::to_string(i_);
        case Type::real: {
            char buf[64];
            // 17 significant digits bring back the same double when read again, at the price of
            // 0.1 showing as 0.10000000000000001.
            std::snprintf(buf, sizeof buf, "%.17g", d_);
            return buf;
        }
        case Type::text: return s_;
        default: return {};
    }
}

const ValueVector& Value::as_list() const { return list_ ? *list_ : empty_list(); }
const ValueMap& Value::as_dict() const { return dict_ ? *dict_ : empty_dict(); }

ValueVector& Value::list() {
    if (type_ != Type::list) *this = Value(ValueVector{});
    return *list_;
}

ValueMap& Value::dict() {
    if (type_ != Type::dict) *this = Value(ValueMap{});
    return *dict_;
}

const Value& Value::operator[](std::string_view key) const {
    if (!dict_) return null_value();
    return value_at(*dict_, key);
}

const Value& value_at(const ValueMap& m, std::string_view key) {
    // The map's transparent comparator lets find take the view without building a std::string.
    auto it = m.find(key);
    return it == m.end() ? null_value() : it->second;
}

}  // namespace eng
