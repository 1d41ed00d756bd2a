// Value conversions.
#include "engine/base/Value.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "engine/base/Numeric.h"

namespace engine {
namespace {
// Conversions between the kinds of a tagged value, and its deep copy. type_ tells which member
// holds the content; the rest keep their defaults. Const readers never fail: a kind that does not
// fit answers 0, false, an empty string or one of these shared empty objects, so lookups through
// missing keys can be chained. The non-const container getters instead change the value to the
// kind asked for.
const Value kNull;
const ValueVector kEmptyVector;
const ValueMap kEmptyMap;
}  // namespace

Value::Value(ValueVector v)
    : type_(Type::Vector), vec_(std::make_shared<ValueVector>(std::move(v))) {}
Value::Value(ValueMap v) : type_(Type::Map), map_(std::make_shared<ValueMap>(std::move(v))) {}

// Clones the containers rather than sharing the pointers, so editing a copy leaves the source
// alone. Nested values are cloned in turn, which makes copying a large map costly.
Value::Value(const Value& o)
    : type_(o.type_),
      b_(o.b_),
      i_(o.i_),
      d_(o.d_),
      s_(o.s_),
      vec_(o.vec_ ? std::make_shared<ValueVector>(*o.vec_) : nullptr),
      map_(o.map_ ? std::make_shared<ValueMap>(*o.map_) : nullptr) {}

// The parameter is already a copy or a moved value, so swapping is enough: the old content dies
// with o, and assigning a value to itself works.
Value& Value::operator=(Value o) noexcept {
    std::swap(type_, o.type_);
    std::swap(b_, o.b_);
    std::swap(i_, o.i_);
    std::swap(d_, o.d_);
    s_.swap(o.s_);
    vec_.swap(o.vec_);
    map_.swap(o.map_);
    return *this;
}

bool Value::asBool() const {
    switch (type_) {
        case Type::Bool:
            return b_;
        case Type::Int:
            return i_ != 0;
        case Type::Double:
            return d_ != 0;
        case Type::String:
            // Exact spellings only: "yes", "True" and "2" read as false.
            return s_ == "true" || s_ == "1" || s_ == "YES";
        default:
            return false;
    }
}

int Value::asInt() const {
    switch (type_) {
        case Type::Bool:
            return b_ ? 1 : 0;
        case Type::Int:
            return i_;
        case Type::Double:
            return truncToInt(d_);
        case Type::String:
            // Reads the leading number and ignores the rest: "12px" gives 12, "1.9" gives 1, "abc"
            // gives 0. The clamp matters where long is wider than int: "3000000000" gives INT_MAX.
            return int(
                std::clamp(std::strtol(s_.c_str(), nullptr, 10), long(INT_MIN), long(INT_MAX)));
        default:
            return 0;
    }
}

double Value::asDouble() const {
    switch (type_) {
        case Type::Bool:
            return b_ ? 1 : 0;
        case Type::Int:
            return i_;
        case Type::Double:
            return d_;
        case Type::String:
            return std::strtod(s_.c_str(), nullptr);
        default:
            return 0;
    }
}

float Value::asFloat() const {
    return static_cast<float>(asDouble());
}

std::string Value::asString() const {
    switch (type_) {
        case Type::Bool:
            return b_ ? "true" : "false";
        case Type::Int:
            return std::to_string(i_);
        case Type::Double: {
            char buf[64];
            // 17 significant digits let a double be read back exactly, at the price of 0.1
            // appearing as 0.10000000000000001.
            std::snprintf(buf, sizeof buf, "%.17g", d_);
            return buf;
        }
        case Type::String:
            return s_;
        default:
            return "";
    }
}

const ValueVector& Value::asValueVector() const {
    return vec_ ? *vec_ : kEmptyVector;
}
const ValueMap& Value::asValueMap() const {
    return map_ ? *map_ : kEmptyMap;
}

ValueVector& Value::asValueVector() {
    // Any other kind is discarded and replaced by an empty vector, so a caller can fill a fresh
    // Value in place.
    if (type_ != Type::Vector) {
        *this = Value(ValueVector{});
    }
    return *vec_;
}

ValueMap& Value::asValueMap() {
    if (type_ != Type::Map) {
        *this = Value(ValueMap{});
    }
    return *map_;
}

const Value& valueAt(const ValueMap& map, const std::string& key) {
    auto it = map.find(key);
    // The reference points into the map or at kNull, so it must not outlive the map's entry.
    return it == map.end() ? kNull : it->second;
}

}  // namespace engine
