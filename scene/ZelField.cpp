/*
 * Converts bound variables to text and back, for dumps and for the registry. A leaf field keeps
 * the address of its variable and a copy of the starting value, so the variable must outlive the
 * field. The base class builds the dump line and the registry calls on the virtual get() and
 * set(), which leaves the leaves just the conversions. Groups pass reset, dump and registry calls
 * down to their members, lengthening the prefix or entering a subkey at each level.
 */
#include "scene/ZelField.h"

#include "foundation/TextHelpers.h"
#include "foundation/ZelColor.h"
#include "foundation/ZelMatrix.h"

#include <cstdio>
#include <cstring>
#include <iomanip>

namespace {

// The registry holds at most this many bytes of a value, its NUL included.
constexpr DWORD registryBufferSize = 256;

// The registry takes names as C strings: an empty name is none, and one holding a NUL would
// be cut there and stand for another field's or group's name.
bool isRegistryName(const std::string& name) {
    return !name.empty() && name.find('\0') == std::string::npos;
}

} // namespace

ZelField::ZelField(const std::string& name) : name_(name) {}

ZelField::~ZelField() {}

// The base holds no variable, so its text is empty; commands and groups inherit this get().
std::string ZelField::get() {
    return std::string();
}

bool ZelField::set(const std::string&) {
    return false;
}

bool ZelField::reset() {
    return false;
}

bool ZelField::isDefault() {
    return false;
}

bool ZelField::write(std::ostream& os, const std::string& prefix) {
    std::string label = prefix;
    if (!prefix.empty()) {
        label += ".";
    }
    label += name_ + ": ";
    // The width applies to the label alone, the next item written. A label longer than 60
    // characters is not cut but pushes the value to the right.
    os << std::setw(60) << std::setiosflags(std::ios::left) << label << get() << std::endl;
    return true;
}

bool ZelField::writeRegistry(HKEY key) {
    if (!isRegistryName(name_)) {
        return false;
    }
    const std::string text = get();
    // The size counts the closing NUL, which REG_SZ data should include: "true" goes out as 5
    // bytes.
    return RegSetValueExA(key, name_.c_str(), 0, REG_SZ,
                          reinterpret_cast<const BYTE*>(text.c_str()),
                          static_cast<DWORD>(text.size() + 1)) == ERROR_SUCCESS;
}

bool ZelField::readRegistry(HKEY key) {
    if (!isRegistryName(name_)) {
        return false;
    }
    BYTE buffer[registryBufferSize];
    DWORD type = REG_NONE;
    DWORD size = registryBufferSize;
    // On entry size is the buffer's capacity, on success the number of bytes stored. A longer
    // value makes the query fail, so the variable keeps its old content.
    if (RegQueryValueExA(key, name_.c_str(), nullptr, &type, buffer, &size) != ERROR_SUCCESS ||
        type != REG_SZ) {
        return false;
    }
    if (size > registryBufferSize) {
        size = registryBufferSize;
    }
    // Registry strings can lack their closing NUL, so the length ends at the first NUL or after
    // size bytes: "true" stored as 4 or as 5 bytes reads the same.
    const char* text = reinterpret_cast<const char*>(buffer);
    set(std::string(text, strnlen(text, size)));
    return true;
}

// The default is whatever the variable holds now, so it must be initialised before it is bound.
// The other leaf types do the same.
ZelFields::ZelFieldBool::ZelFieldBool(bool& value, const std::string& name)
    : ZelField(name), value_(&value), defaultValue_(value) {}

ZelFields::ZelFieldBool::~ZelFieldBool() {}

std::string ZelFields::ZelFieldBool::get() {
    return *value_ ? "true" : "false";
}

bool ZelFields::ZelFieldBool::set(const std::string& text) {
    *value_ = !(text.empty() || text == "0" || text == "no" || text == "false");
    return true;
}

bool ZelFields::ZelFieldBool::reset() {
    *value_ = defaultValue_;
    return true;
}

bool ZelFields::ZelFieldBool::isDefault() {
    return *value_ == defaultValue_;
}

ZelFields::ZelFieldInt::ZelFieldInt(int& value, const std::string& name)
    : ZelField(name), value_(&value), defaultValue_(value) {}

ZelFields::ZelFieldInt::~ZelFieldInt() {}

std::string ZelFields::ZelFieldInt::get() {
    char text[16];
    // The longest result, "-2147483648", needs 12 bytes with its NUL.
    std::snprintf(text, sizeof text, "%d", *value_);
    return text;
}

bool ZelFields::ZelFieldInt::set(const std::string& text) {
    *value_ = toInt(text);
    return true;
}

bool ZelFields::ZelFieldInt::reset() {
    *value_ = defaultValue_;
    return true;
}

bool ZelFields::ZelFieldInt::isDefault() {
    return *value_ == defaultValue_;
}

ZelFields::ZelFieldDouble::ZelFieldDouble(double& value, double step, const std::string& name)
    : ZelField(name), value_(&value), step_(step), defaultValue_(value) {}

ZelFields::ZelFieldDouble::~ZelFieldDouble() {}

std::string ZelFields::ZelFieldDouble::get() {
    // Large enough for the 309 integer digits of the largest double.
    char text[400];
    // Six decimals are kept and short results are padded on the left to 8 characters: 0.1234567
    // becomes "0.123457", and 0.5 becomes "0.500000".
    std::snprintf(text, sizeof text, "%8.6lf", *value_);
    return text;
}

bool ZelFields::ZelFieldDouble::set(const std::string& text) {
    *value_ = toDouble(text);
    return true;
}

bool ZelFields::ZelFieldDouble::reset() {
    *value_ = defaultValue_;
    return true;
}

bool ZelFields::ZelFieldDouble::isDefault() {
    return *value_ == defaultValue_;
}

ZelFields::ZelFieldString::ZelFieldString(std::string& value, const std::string& name)
    : ZelField(name), value_(&value), defaultValue_(value) {}

ZelFields::ZelFieldString::~ZelFieldString() {}

std::string ZelFields::ZelFieldString::get() {
    return *value_;
}

bool ZelFields::ZelFieldString::set(const std::string& text) {
    *value_ = text;
    return true;
}

bool ZelFields::ZelFieldString::reset() {
    *value_ = defaultValue_;
    return true;
}

bool ZelFields::ZelFieldString::isDefault() {
    return *value_ == defaultValue_;
}

ZelFields::ZelFields(const std::string& name) : ZelField(name) {
    fields_.reserve(5);
}

ZelFields::~ZelFields() {}

bool ZelFields::reset() {
    bool all = true;
    for (ReferenceCountPtr<ZelField>& member : fields_) {
        // The call stands left of &&, so it still runs after an earlier member has returned false.
        all = member->reset() && all;
    }
    return all;
}

bool ZelFields::write(std::ostream& os, const std::string& prefix) {
    // Nested groups extend the path: a group "view" with an empty prefix hands down "view", its
    // child group "color" hands down "view.color", and the field "red" there is labelled
    // "view.color.red: ".
    const std::string memberPrefix = prefix.empty() ? name() : prefix + "." + name();
    bool all = true;
    for (ReferenceCountPtr<ZelField>& member : fields_) {
        all = member->write(os, memberPrefix) && all;
    }
    return all;
}

bool ZelFields::writeRegistry(HKEY parent) {
    if (!isRegistryName(name())) {
        return false;
    }
    HKEY key = nullptr;
    if (RegCreateKeyExA(parent, name().c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE,
                        nullptr, &key, nullptr) != ERROR_SUCCESS) {
        return false;
    }
    // Members receive the group's own key: a leaf stores a value in it, while a nested group
    // creates a subkey through the same virtual call.
    for (ReferenceCountPtr<ZelField>& member : fields_) {
        member->writeRegistry(key);
    }
    // Members use the handle, so it is closed after the loop, which a failed member does not leave
    // early.
    RegCloseKey(key);
    return true;
}

bool ZelFields::readRegistry(HKEY parent) {
    if (!isRegistryName(name())) {
        return false;
    }
    HKEY key = nullptr;
    // Opening, unlike creating, adds nothing to the registry: for a missing key the members are
    // not visited and their variables stay unchanged.
    if (RegOpenKeyExA(parent, name().c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    for (ReferenceCountPtr<ZelField>& member : fields_) {
        member->readRegistry(key);
    }
    RegCloseKey(key);
    return true;
}

void ZelFields::add(bool& value, const std::string& name) {
    fields_.push_back(ReferenceCountPtr<ZelField>(new ZelFieldBool(value, name)));
}

void ZelFields::add(double& value, double step, const std::string& name) {
    fields_.push_back(ReferenceCountPtr<ZelField>(new ZelFieldDouble(value, step, name)));
}

void ZelFields::add(std::string& value, const std::string& name) {
    fields_.push_back(ReferenceCountPtr<ZelField>(new ZelFieldString(value, name)));
}

void ZelFields::add(int& value, const std::string& name) {
    fields_.push_back(ReferenceCountPtr<ZelField>(new ZelFieldInt(value, name)));
}

void ZelFields::add(ZelMatrix& matrix, const std::string& name) {
    ZelFields* child = new ZelFields(name);
    // The list owns the child from here on; the raw pointer stays valid for filling it because the
    // list's pointer keeps it alive.
    fields_.push_back(ReferenceCountPtr<ZelField>(child));
    for (int i = 0; i < 16; ++i) {
        // Two digits and a NUL make the name: 7 gives "07" and 12 gives "12".
        char elementName[3] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10),
                               '\0'};
        child->add(matrix[i], 1.0, elementName);
    }
}

void ZelFields::add(ZelColor& color, const std::string& name) {
    ZelFields* child = new ZelFields(name);
    fields_.push_back(ReferenceCountPtr<ZelField>(child));
    // Each component is bound by reference, so setting a child field changes the colour itself,
    // which must outlive this group.
    child->add(color.red(), 0.05, "red");
    child->add(color.green(), 0.05, "green");
    child->add(color.blue(), 0.05, "blue");
    child->add(color.alpha(), 0.05, "alpha");
}

// The field gets a fresh counter here, so the same raw pointer must not be added twice or owned
// elsewhere: each counter would delete it on reaching zero.
void ZelFields::add(ZelField* field) {
    fields_.push_back(ReferenceCountPtr<ZelField>(field));
}
