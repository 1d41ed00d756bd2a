// Value: a small dynamic value (null, bool, int, double, string, vector, map) as plists hold them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Value;
using ValueVector = std::vector<Value>;
using ValueMap = std::map<std::string, Value>;

class Value {
public:
    enum class Type { Null, Bool, Int, Double, String, Vector, Map };

    Value() = default;
    explicit Value(bool v) : type_(Type::Bool), b_(v) {}
    explicit Value(int v) : type_(Type::Int), i_(v) {}
    explicit Value(double v) : type_(Type::Double), d_(v) {}
    explicit Value(float v) : type_(Type::Double), d_(v) {}
    explicit Value(const char* v) : type_(Type::String), s_(v) {}
    explicit Value(std::string v) : type_(Type::String), s_(std::move(v)) {}
    explicit Value(ValueVector v);
    explicit Value(ValueMap v);
    Value(const Value& o);
    Value(Value&& o) noexcept = default;
    Value& operator=(Value o) noexcept;

    Type getType() const { return type_; }
    bool isNull() const { return type_ == Type::Null; }

    // Conversions are lenient, as sprite-sheet and particle files expect: "12" reads as 12,
    // "true" as true, and a missing value as 0 / false / "".
    bool asBool() const;
    int asInt() const;
    float asFloat() const;
    double asDouble() const;
    std::string asString() const;
    const ValueVector& asValueVector() const;
    const ValueMap& asValueMap() const;
    ValueVector& asValueVector();
    ValueMap& asValueMap();

private:
    Type type_ = Type::Null;
    bool b_ = false;
    int i_ = 0;
    double d_ = 0;
    std::string s_;
    std::shared_ptr<ValueVector> vec_;
    std::shared_ptr<ValueMap> map_;
};

// Looks up key in a map, answering a null Value when absent.
const Value& valueAt(const ValueMap& map, const std::string& key);

}  // namespace engine
