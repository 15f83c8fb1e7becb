#pragma once
// Value: a loosely typed value read from a property list (and used wherever the engine
// reads a dictionary of settings): null, bool, integer, real, text, a list or a dictionary.
// Reading is forgiving: asking for another type converts where that makes sense ("12" as
// an int is 12, 1 as a bool is true) and otherwise gives the default.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value, std::less<>>;

class Value {
public:
    enum class Type { null, boolean, integer, real, text, list, dict };

    Value() = default;
    Value(bool b) : type_(Type::boolean), b_(b) {}
    Value(int i) : type_(Type::integer), i_(i) {}
    Value(std::int64_t i) : type_(Type::integer), i_(i) {}
    Value(double d) : type_(Type::real), d_(d) {}
    Value(std::string s) : type_(Type::text), s_(std::move(s)) {}
    Value(const char* s) : type_(Type::text), s_(s ? s : "") {}
    Value(ValueVector v);
    Value(ValueMap m);
    Value(const Value&);
    Value(Value&&) noexcept;
    Value& operator=(const Value&);
    Value& operator=(Value&&) noexcept;
    ~Value();

    Type type() const { return type_; }
    bool is_null() const { return type_ == Type::null; }
    bool is_list() const { return type_ == Type::list; }
    bool is_dict() const { return type_ == Type::dict; }

    bool as_bool(bool fallback = false) const;
    std::int64_t as_int(std::int64_t fallback = 0) const;
    double as_double(double fallback = 0) const;
    float as_float(float fallback = 0) const { return static_cast<float>(as_double(fallback)); }
    std::string as_string() const;
    // The list / dictionary, or an empty one for other types.
    const ValueVector& as_list() const;
    const ValueMap& as_dict() const;
    ValueVector& list();  // turns a non-list into an empty list first
    ValueMap& dict();     // turns a non-dictionary into an empty one first

    // Dictionary member, or a null value when missing or not a dictionary.
    const Value& operator[](std::string_view key) const;

private:
    Type type_ = Type::null;
    bool b_ = false;
    std::int64_t i_ = 0;
    double d_ = 0;
    std::string s_;
    ValueVector* list_ = nullptr;  // owned
    ValueMap* dict_ = nullptr;     // owned
};

// Member lookups on a dictionary with defaults.
const Value& value_at(const ValueMap& m, std::string_view key);

}  // namespace eng
