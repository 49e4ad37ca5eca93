// Scene layer: settings fields. A field binds one variable (or one member function) of another
// object by name: text get and set, reset to the value at construction, a dump line, and a
// string value in the registry. Groups (ZelFields) are fields that own their members and nest.
#pragma once

#include "platform/Registry.h"
#include "scene/ReferenceCountPtr.h"

#include <ostream>
#include <string>
#include <vector>

class ZelColor;
class ZelMatrix;

class ZelField {
public:
    explicit ZelField(const std::string& name);
    virtual ~ZelField();

    virtual std::string get();
    virtual bool set(const std::string& text);
    virtual bool reset();
    virtual bool isDefault();
    // One line: the label (prefix, ".", name, ": ") padded to 60 columns, then get().
    // Leaves the stream left-adjusted.
    virtual bool write(std::ostream& os, const std::string& prefix);
    // get() as a REG_SZ value named after the field, in the open key. A name that is empty or
    // holds a NUL (the registry would cut it there) makes no call and gives false, here and in
    // the group's key operations.
    virtual bool writeRegistry(HKEY key);
    // The REG_SZ value named after the field, handed to set(); false when it is missing, too
    // long (255 characters at most) or no string.
    virtual bool readRegistry(HKEY key);

    std::string& name() { return name_; }

private:
    std::string name_;
};

// A named group of fields, itself a field: its members write with the group's name in their
// prefix and keep their registry values in a key named after the group.
class ZelFields : public ZelField {
public:
    class ZelFieldBool : public ZelField {
    public:
        ZelFieldBool(bool& value, const std::string& name);
        ~ZelFieldBool() override;
        std::string get() override;
        // False for "", "0", "no" and "false" exactly; any other text is true.
        bool set(const std::string& text) override;
        bool reset() override;
        bool isDefault() override;

    private:
        bool* value_;
        bool defaultValue_;
    };

    class ZelFieldInt : public ZelField {
    public:
        ZelFieldInt(int& value, const std::string& name);
        ~ZelFieldInt() override;
        std::string get() override;
        // Text that is no number gives 0.
        bool set(const std::string& text) override;
        bool reset() override;
        bool isDefault() override;

    private:
        int* value_;
        int defaultValue_;
    };

    class ZelFieldDouble : public ZelField {
    public:
        ZelFieldDouble(double& value, double step, const std::string& name);
        ~ZelFieldDouble() override;
        // "%8.6lf".
        std::string get() override;
        // Text that is no number gives 0.
        bool set(const std::string& text) override;
        bool reset() override;
        bool isDefault() override;
        // The adjustment increment a settings editor would use; nothing here uses it.
        double& step() { return step_; }

    private:
        double* value_;
        double step_;
        double defaultValue_;
    };

    class ZelFieldString : public ZelField {
    public:
        ZelFieldString(std::string& value, const std::string& name);
        ~ZelFieldString() override;
        std::string get() override;
        bool set(const std::string& text) override;
        bool reset() override;
        bool isDefault() override;

    private:
        std::string* value_;
        std::string defaultValue_;
    };

    explicit ZelFields(const std::string& name);
    ~ZelFields() override;

    // Every member's reset, none skipped; the AND of their results.
    bool reset() override;
    // Every member's line, prefixed with the group's name; the AND of their results.
    bool write(std::ostream& os, const std::string& prefix) override;
    // Creates (or opens) the group's key under the parent and writes every member into it;
    // true exactly when the key could be created or opened.
    bool writeRegistry(HKEY parent) override;
    // Opens the group's key under the parent and reads every member from it; members without a
    // readable value keep their variables. True exactly when the key could be opened.
    bool readRegistry(HKEY parent) override;

    void add(bool& value, const std::string& name);
    void add(double& value, double step, const std::string& name);
    void add(std::string& value, const std::string& name);
    void add(int& value, const std::string& name);
    // A child group "00" to "15" over the matrix's elements in storage order, step 1.0.
    void add(ZelMatrix& matrix, const std::string& name);
    // A child group "red", "green", "blue", "alpha", step 0.05.
    void add(ZelColor& color, const std::string& name);
    // Takes ownership of a field made with new; it must not be null.
    void add(ZelField* field);

    std::vector<ReferenceCountPtr<ZelField>>& fields() { return fields_; }

private:
    std::vector<ReferenceCountPtr<ZelField>> fields_;
};

// Calls a member function of an object when set, whatever the text: a command among the
// settings. Its dump line (with an empty value) appears only when it is listed.
template <class T> class ZelFieldFunc : public ZelField {
public:
    using Function = void (T::*)();

    ZelFieldFunc(const std::string& name, T* object, Function function, bool listed)
        : ZelField(name), object_(object), function_(function), listed_(listed) {}
    ~ZelFieldFunc() override {}

    bool set(const std::string&) override {
        (object_->*function_)();
        return true;
    }

    bool write(std::ostream& os, const std::string& prefix) override {
        if (listed_) {
            ZelField::write(os, prefix);
        }
        return true;
    }

private:
    T* object_;
    Function function_;
    bool listed_;
};
