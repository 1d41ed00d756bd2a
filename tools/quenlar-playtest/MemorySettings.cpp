// MemorySettings: the stored text is one string.
#include "MemorySettings.h"

MemorySettings::Read MemorySettings::read(std::string& text, std::string& /*why*/) {
    if (text_.empty()) return Read::Missing;
    text = text_;
    return Read::Ok;
}

bool MemorySettings::replace(const std::string& text, std::string& /*why*/) {
    text_ = text;
    return true;
}

bool MemorySettings::keepAside(const std::string& /*original*/, std::string& where,
                               std::string& /*why*/) {
    where = name();
    return true;
}
