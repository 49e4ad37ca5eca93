// Settings fields: text forms of the value kinds, reset and isDefault, dump lines of nested
// groups, the member-function kind, and the registry round trip through the registry layer.
#include "scene/ZelField.h"
#include "scene/ZelShape.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Builds the expected dump line: the value starts in column 60, so "base: " with its 6 characters
// gets 54 blanks. The size test comes before the subtraction because 60 - label.size() is unsigned
// and would wrap around for a longer label.
std::string line(const std::string& label, const std::string& value) {
    return label + std::string(label.size() < 60 ? 60 - label.size() : 0, ' ') + value + "\n";
}

// Expects the write to succeed, so a test of a failing write has to use a stream of its own.
std::string dump(ZelField& field, const std::string& prefix = "") {
    std::ostringstream os;
    EXPECT_TRUE(field.write(os, prefix));
    return os.str();
}

// A field that fails whatever it is asked, to see that groups go on past it.
class FailingField : public ZelField {
public:
    // The counter belongs to the test, which can then count resets after the field has been handed
    // to a group.
    explicit FailingField(int* resets) : ZelField("failing"), resets_(resets) {}
    bool reset() override {
        ++*resets_;
        return false;
    }
    // Puts nothing into the stream, so whatever a group writes comes from its other members.
    bool write(std::ostream&, const std::string&) override { return false; }

private:
    int* resets_;
};

// A target for member-function fields that records how often it was called.
class Counter {
public:
    void bump() { ++calls; }
    int calls = 0;
};

// A shape with an empty draw, so that the settings can be tested without any rendering.
class PlainShape : public ZelShape {
public:
    PlainShape() : ZelShape(true) {}
    void draw() override {}
};

} // namespace

// The comparison is exact: case and surrounding blanks matter, and any text other than the four
// counts as true, even "00" and "No".
TEST(ZelFieldBool, FalseOnlyForTheFourExactTexts) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false},  {"0", false},    {"no", false},    {"false", false},
        {"No", true}, {"FALSE", true}, {" false", true}, {"false ", true},
        {"1", true},  {"true", true},  {"00", true},     {"nope", true}};
    for (const auto& [text, expected] : cases) {
        // Starts as the opposite of the expected value, so a set that returned true without
        // storing anything would fail.
        bool value = !expected;
        ZelFields::ZelFieldBool field(value, "flag");
        EXPECT_TRUE(field.set(text)) << '"' << text << '"';
        EXPECT_EQ(value, expected) << '"' << text << '"';
        EXPECT_EQ(field.get(), expected ? "true" : "false");
    }
}

// Numbers are read leniently: the leading part that parses is taken, the rest is ignored, and text
// without a number gives 0. set returns true in each of these cases, so its result does not tell a
// caller whether the text was a number.
TEST(ZelFieldNumbers, TextForms) {
    double d = 0.0;
    ZelFields::ZelFieldDouble doubleField(d, 0.05, "d");
    const std::vector<std::pair<double, std::string>> doubles = {
        {0.05, "0.050000"},
        {-1.0, "-1.000000"},
        {123.456, "123.456000"},
        {0.0, "0.000000"},
        {1e20, "100000000000000000000.000000"}};
    for (const auto& [value, text] : doubles) {
        // The field is bound to d itself, so assigning the variable is enough to change what get
        // returns.
        d = value;
        EXPECT_EQ(doubleField.get(), text);
    }
    EXPECT_EQ(doubleField.step(), 0.05);
    // The leading blank is skipped, 2.5e1 is read as 25 and "xyz" is dropped.
    EXPECT_TRUE(doubleField.set(" 2.5e1xyz"));
    EXPECT_EQ(d, 25.0);
    EXPECT_TRUE(doubleField.set("abc"));
    EXPECT_EQ(d, 0.0);

    int i = -5;
    ZelFields::ZelFieldInt intField(i, "i");
    EXPECT_EQ(intField.get(), "-5");
    EXPECT_TRUE(intField.set("12abc"));
    EXPECT_EQ(i, 12);
    EXPECT_TRUE(intField.set(""));
    EXPECT_EQ(i, 0);

    std::string s = "before";
    ZelFields::ZelFieldString stringField(s, "s");
    EXPECT_EQ(stringField.get(), "before");
    // Strings are stored as given, with blanks and tabs untrimmed.
    EXPECT_TRUE(stringField.set(" after\t"));
    EXPECT_EQ(s, " after\t");
}

TEST(ZelField, ResetRestoresTheValueAtConstruction) {
    bool b = true;
    int i = 7;
    double d = 0.5;
    std::string s = "name";
    ZelFields::ZelFieldBool boolField(b, "b");
    ZelFields::ZelFieldInt intField(i, "i");
    ZelFields::ZelFieldDouble doubleField(d, 1.0, "d");
    ZelFields::ZelFieldString stringField(s, "s");
    std::vector<ZelField*> fields = {&boolField, &intField, &doubleField, &stringField};
    // Each text parses to something other than the starting value of the field at the same index;
    // otherwise isDefault would stay true after set.
    const std::vector<std::string> others = {"false", "8", "0.25", "other"};

    for (std::size_t k = 0; k < fields.size(); ++k) {
        EXPECT_TRUE(fields[k]->isDefault()) << k;
        fields[k]->set(others[k]);
        EXPECT_FALSE(fields[k]->isDefault()) << k;
        EXPECT_TRUE(fields[k]->reset()) << k;
        EXPECT_TRUE(fields[k]->isDefault()) << k;
    }
    EXPECT_EQ(b, true);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(d, 0.5);
    EXPECT_EQ(s, "name");

    // The default is the value at construction, not a later one.
    i = 3;
    // Captures 3 as the default. The assignment of 4 below goes straight to the variable, and
    // reset still returns to 3.
    ZelFields::ZelFieldInt late(i, "late");
    i = 4;
    late.reset();
    EXPECT_EQ(i, 3);

    // The base class has a name but no value: get is empty, and set, reset and isDefault all
    // answer false. It still writes its label, so a kind that wants no line in the dump has to
    // override write.
    ZelField base("base");
    EXPECT_EQ(base.get(), "");
    EXPECT_FALSE(base.set("x"));
    EXPECT_FALSE(base.reset());
    EXPECT_FALSE(base.isDefault());
    EXPECT_EQ(dump(base), line("base: ", ""));
}

TEST(ZelFields, GroupIsNoValueItself) {
    ZelFields empty("empty");
    EXPECT_EQ(empty.get(), "");
    EXPECT_FALSE(empty.set("x"));
    EXPECT_FALSE(empty.isDefault());
    // Succeeds because there is no member that could fail.
    EXPECT_TRUE(empty.reset());
    EXPECT_EQ(dump(empty), "");

    bool b = false;
    ZelFields group("g");
    group.add(b, "b");
    EXPECT_TRUE(group.fields()[0]->isDefault());
    EXPECT_FALSE(group.isDefault()) << "even with every member at its default";
}

// The failing field is added first on purpose: a group that stopped at the first failure would
// leave b true and write no line for it. The failure is still reported in the group's own result.
TEST(ZelFields, ResetAndWriteGoOnPastAFailingMember) {
    int resets = 0;
    bool b = false;
    ZelFields group("g");
    group.add(new FailingField(&resets));
    group.add(b, "b");
    // Changed only after add, which has already taken false as the default to return to.
    b = true;
    EXPECT_FALSE(group.reset());
    EXPECT_EQ(resets, 1);
    EXPECT_FALSE(b) << "the member after the failing one was reset too";

    std::ostringstream os;
    EXPECT_FALSE(group.write(os, ""));
    EXPECT_EQ(os.str(), line("g.b: ", "false"));
}

// A group puts its own name and a dot before the names of its members, and nested groups repeat
// this, so the red of "color" in "Sponge" becomes "Sponge.color.red". The group itself gets no
// line.
TEST(ZelFields, DumpLinesCarryTheNestedNames) {
    bool visible = true;
    int count = -5;
    std::string title = "Menger";
    ZelColor color(0.5, 0.25, 1.0, 1.0);
    ZelFields group("Sponge");
    group.add(visible, "visible");
    group.add(count, "count");
    group.add(title, "title");
    group.add(color, "color");

    const std::string expected =
        line("Sponge.visible: ", "true") + line("Sponge.count: ", "-5") +
        line("Sponge.title: ", "Menger") + line("Sponge.color.red: ", "0.500000") +
        line("Sponge.color.green: ", "0.250000") + line("Sponge.color.blue: ", "1.000000") +
        line("Sponge.color.alpha: ", "1.000000");
    EXPECT_EQ(dump(group), expected);

    std::ostringstream os;
    // Member 3 is the colour group. Written on its own it knows nothing of its parent, so the
    // caller passes the full path as the prefix.
    EXPECT_TRUE(group.fields()[3]->write(os, "outer.Sponge"));
    // Cut after the first newline, because the group writes four lines and only the first is
    // compared.
    EXPECT_EQ(os.str().substr(0, os.str().find('\n') + 1),
              line("outer.Sponge.color.red: ", "0.500000"));
    // The flag outlasts the call, so a caller that goes on using the stream for padded output has
    // to set the adjustment again.
    EXPECT_TRUE(os.flags() & std::ios::left) << "the stream stays left-adjusted";

    // A label of 60 or more characters is written whole, the value right after its ": ".
    const std::string longName(70, 'n');
    ZelFields::ZelFieldInt longField(count, longName);
    EXPECT_EQ(dump(longField, "p"), "p." + longName + ": -5\n");
    const std::string exact(56, 'e'); // 56 + ": " + prefix "a." = 60 characters
    ZelFields::ZelFieldInt exactField(count, exact);
    EXPECT_EQ(dump(exactField, "a"), "a." + exact + ": -5\n");
}

// A matrix becomes a group of 16 doubles named "00" to "15" and a colour a group of four. Their
// fields are bound to the elements themselves, so setting a field changes the matrix or colour at
// once.
TEST(ZelFields, MatrixAndColourGroupsBindEveryElement) {
    ZelMatrix matrix;
    ZelColor color;
    double before = 1.0;
    ZelFields group("g");
    group.add(before, 1.0, "before");
    group.add(matrix, "m");
    group.add(color, "c");
    ASSERT_EQ(group.fields().size(), 3u);
    EXPECT_EQ(group.fields()[1]->name(), "m") << "the child sits where it was added";

    // The cast is unchecked. It holds because adding a matrix or a colour makes a ZelFields child,
    // whose own members are ZelFieldDouble.
    auto& elements = static_cast<ZelFields&>(*group.fields()[1]).fields();
    ASSERT_EQ(elements.size(), 16u);
    for (int i = 0; i < 16; ++i) {
        // Room for two digits and the NUL, which is enough for indices up to 15.
        char name[3];
        std::snprintf(name, sizeof name, "%02d", i);
        EXPECT_EQ(elements[i]->name(), name);
        EXPECT_EQ(static_cast<ZelFields::ZelFieldDouble&>(*elements[i]).step(), 1.0);
        // Values 100 to 115 differ for each element, so a field bound to the wrong index would be
        // noticed.
        elements[i]->set(std::to_string(i + 100));
        EXPECT_EQ(matrix[i], i + 100.0);
    }

    auto& components = static_cast<ZelFields&>(*group.fields()[2]).fields();
    const std::vector<std::string> names = {"red", "green", "blue", "alpha"};
    ASSERT_EQ(components.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(components[i]->name(), names[i]);
        EXPECT_EQ(static_cast<ZelFields::ZelFieldDouble&>(*components[i]).step(), 0.05);
        // to_string keeps six decimals, which is enough for 0.125, 0.25, 0.375 and 0.5 to come
        // back exactly.
        components[i]->set(std::to_string(0.125 * (i + 1)));
    }
    EXPECT_EQ(color.red(), 0.125);
    EXPECT_EQ(color.green(), 0.25);
    EXPECT_EQ(color.blue(), 0.375);
    EXPECT_EQ(color.alpha(), 0.5);

    // Resetting the outer group reaches the nested ones and brings back the identity matrix and
    // opaque black, the values held when they were added.
    EXPECT_TRUE(group.reset());
    EXPECT_EQ(matrix[0], 1.0);
    EXPECT_EQ(matrix[1], 0.0);
    EXPECT_EQ(color.red(), 0.0);
    EXPECT_EQ(color.alpha(), 1.0);
}

// For this kind set means "call the function", whatever the text, and reset does nothing but
// return false. The last constructor argument decides only whether write gives a line; a field
// that is not listed can still be called.
TEST(ZelFieldFunc, CallsTheMemberAndListsItselfOnlyWhenAsked) {
    Counter counter;
    ZelFieldFunc<Counter> hidden("reset", &counter, &Counter::bump, false);
    ZelFieldFunc<Counter> listed("reset", &counter, &Counter::bump, true);
    EXPECT_EQ(dump(hidden, "h"), "");
    EXPECT_EQ(dump(listed, "h"), line("h.reset: ", ""));

    EXPECT_TRUE(listed.set("whatever"));
    EXPECT_TRUE(hidden.set(""));
    // One call from each of the two set calls above.
    EXPECT_EQ(counter.calls, 2);
    EXPECT_EQ(listed.get(), "");
    EXPECT_FALSE(listed.reset());
    EXPECT_FALSE(listed.isDefault());
    EXPECT_EQ(counter.calls, 2);
}

namespace {

// Settings kept under a temporary XDG_CONFIG_HOME for the test.
class FieldRegistryTest : public ::testing::Test {
protected:
    // Points the registry layer at a temporary folder, so that the tests neither read nor change
    // the user's own settings. The old value is copied into a string first, because the pointer
    // from getenv may no longer be valid after setenv.
    void SetUp() override {
        const char* current = std::getenv("XDG_CONFIG_HOME");
        hadConfig_ = current != nullptr;
        savedConfig_ = hadConfig_ ? current : "";
        setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
        // Where the registry layer keeps HKEY_CURRENT_USER: below it a key is a folder and a value
        // is a file.
        root_ = config_.path() + "/zel-registry/HKEY_CURRENT_USER";
    }

    // A variable that was unset is removed again rather than set to an empty text, which is why
    // hadConfig_ is kept beside the saved value.
    void TearDown() override {
        if (hadConfig_) {
            setenv("XDG_CONFIG_HOME", savedConfig_.c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
    }

    TempDir config_;
    std::string root_;
    std::string savedConfig_;
    bool hadConfig_ = false;
};

} // namespace

// Writes a shape's settings, changes every value written except the rest of the matrix, and reads
// them back through the same field tree.
TEST_F(FieldRegistryTest, ShapeSettingsRoundTrip) {
    PlainShape shape;
    shape.name() = "Sponge";
    shape.visible() = false;
    shape.color() = ZelColor(0.5, 0.25, 0.125, 1.0);
    shape.transformation()[12] = -3.5;
    // The name has to be set before this call, because the group takes its own name from it. The
    // group keeps "Sponge" when shape.name() changes later, so the read below still finds the key
    // it wrote.
    ReferenceCountPtr<ZelField> settings = shape.settings();
    ASSERT_TRUE(settings->writeRegistry(HKEY_CURRENT_USER));

    // Each value file holds the text form of its field and a newline.
    EXPECT_EQ(readFile(root_ + "/Sponge/visible"), "false\n");
    EXPECT_EQ(readFile(root_ + "/Sponge/solid"), "true\n");
    EXPECT_EQ(readFile(root_ + "/Sponge/name"), "Sponge\n");
    EXPECT_EQ(readFile(root_ + "/Sponge/color/green"), "0.250000\n");
    EXPECT_EQ(readFile(root_ + "/Sponge/transformation/12"), "-3.500000\n");
    EXPECT_EQ(readFile(root_ + "/Sponge/transformation/15"), "1.000000\n");

    // Every setting gets a value other than the stored one, so a field that was not read back
    // would show.
    shape.visible() = true;
    shape.solid() = false;
    shape.name() = "changed";
    shape.color() = ZelColor();
    shape.transformation().identity();
    ASSERT_TRUE(settings->readRegistry(HKEY_CURRENT_USER));
    EXPECT_FALSE(shape.visible());
    EXPECT_TRUE(shape.solid());
    EXPECT_EQ(shape.name(), "Sponge");
    EXPECT_EQ(shape.color().red(), 0.5);
    EXPECT_EQ(shape.color().blue(), 0.125);
    EXPECT_EQ(shape.transformation()[12], -3.5);

    // A value edited by hand is read as the user left it.
    writeFile(root_ + "/Sponge/color/red", "0.75\n");
    ASSERT_TRUE(settings->readRegistry(HKEY_CURRENT_USER));
    EXPECT_EQ(shape.color().red(), 0.75);
}

// Numbers outside the int range go to the nearer end instead of wrapping: 4294967296 is 2 to the
// power 32 and would wrap to 0, but reads as INT_MAX.
TEST_F(FieldRegistryTest, IntValuesBeyondTheRangeClampToItsEnds) {
    int value = 5;
    ZelFields group("Numbers");
    group.add(value, "count");
    // Creates the key and the value file that the loop then overwrites with each text.
    ASSERT_TRUE(group.writeRegistry(HKEY_CURRENT_USER));
    const std::string file = root_ + "/Numbers/count";
    const std::vector<std::pair<std::string, int>> cases = {
        {"2147483647", INT_MAX},
        {"2147483648", INT_MAX},
        {"99999999999999999999", INT_MAX},
        {"+4294967296", INT_MAX},
        {"-2147483648", INT_MIN},
        {"-2147483649", INT_MIN},
        {"-99999999999999999999", INT_MIN},
        // Within the range the reading is atoi's: leading blanks, a sign, digits up to the first
        // other character, and 0 for text that is no number.
        {" -42 apples", -42},
        {"007", 7},
        {"0x10", 0},
        {"many", 0},
    };
    for (const auto& [text, expected] : cases) {
        // No case expects 5, so a read that left the variable alone would fail.
        value = 5;
        ASSERT_TRUE(writeFile(file, text + "\n"));
        ASSERT_TRUE(group.readRegistry(HKEY_CURRENT_USER));
        EXPECT_EQ(value, expected) << text;
    }
}

// A group's read succeeds once its key has opened, even when none of its members could be read.
// Those members leave their variables as they were, and only their own readRegistry tells of the
// failure.
TEST_F(FieldRegistryTest, UnreadableValuesKeepTheirVariables) {
    std::string title = "short";
    std::string longText(300, 'x');
    bool flag = true;
    ZelFields group("Group");
    group.add(title, "title");
    group.add(longText, "long");
    group.add(flag, "flag");

    // Nothing was ever written under this name, so there is no key to open and the group itself
    // fails.
    ZelFields missing("Missing");
    missing.add(flag, "flag");
    EXPECT_FALSE(missing.readRegistry(HKEY_CURRENT_USER));
    EXPECT_TRUE(flag);

    ASSERT_TRUE(group.writeRegistry(HKEY_CURRENT_USER));
    fs::remove(root_ + "/Group/flag");
    // The length 7 is given because the text holds a NUL: 3 + 1 + 3 characters. Built from the
    // literal alone, the string would end after "bin".
    writeFile(root_ + "/Group/title", std::string("bin\0ary", 7));
    // These three differ from what was written, so a value that was read after all would replace
    // them.
    title = "kept";
    longText = "kept too";
    flag = false;
    EXPECT_TRUE(group.readRegistry(HKEY_CURRENT_USER)) << "the key opened";
    EXPECT_EQ(title, "kept") << "no string";
    EXPECT_EQ(longText, "kept too") << "longer than 255 characters";
    EXPECT_FALSE(flag) << "missing";

    HKEY key = nullptr;
    // A group is given the parent key and opens its own below it, whereas a plain member is given
    // the key that holds its value. To ask the members directly, the test therefore has to open
    // the group's key itself.
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Group", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_FALSE(group.fields()[0]->readRegistry(key));
    EXPECT_FALSE(group.fields()[1]->readRegistry(key));
    EXPECT_FALSE(group.fields()[2]->readRegistry(key));
    RegCloseKey(key);

    // 255 characters are the most that read back.
    std::string edge(255, 'e');
    ZelFields edgeGroup("Edge");
    edgeGroup.add(edge, "edge");
    ASSERT_TRUE(edgeGroup.writeRegistry(HKEY_CURRENT_USER));
    // Emptied, so that the 255 characters compared below can only have come from the registry.
    edge.clear();
    ASSERT_TRUE(edgeGroup.readRegistry(HKEY_CURRENT_USER));
    EXPECT_EQ(edge, std::string(255, 'e'));
}

// An unnamed group fails before anything is created on disk. An unnamed member is skipped without
// making its group fail.
TEST_F(FieldRegistryTest, EmptyNamesTouchNothing) {
    bool flag = true;
    ZelFields unnamed("");
    unnamed.add(flag, "flag");
    EXPECT_FALSE(unnamed.writeRegistry(HKEY_CURRENT_USER));
    EXPECT_FALSE(unnamed.readRegistry(HKEY_CURRENT_USER));
    EXPECT_FALSE(fs::exists(config_.path() + "/zel-registry"));

    ZelFields group("Named");
    group.add(flag, "");
    group.add(flag, "flag");
    ASSERT_TRUE(group.writeRegistry(HKEY_CURRENT_USER));
    // One file for "flag" and none for the member without a name.
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ + "/Named"), fs::directory_iterator()), 1);
    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Named", 0, KEY_READ, &key), ERROR_SUCCESS);
    EXPECT_FALSE(group.fields()[0]->readRegistry(key));
    EXPECT_TRUE(group.fields()[1]->readRegistry(key));
    RegCloseKey(key);
}

// Separators, ".." and leading dots in a name must not act as a path. Reading has to map the names
// the same way as writing, or the values would not be found again.
TEST_F(FieldRegistryTest, NamesStayInsideTheirGroupsFolder) {
    int a = 1;
    int b = 2;
    int c = 3;
    ZelFields group("../../outside");
    group.add(a, "../escaped");
    group.add(b, "/etc/passwd");
    group.add(c, ".hidden");
    ASSERT_TRUE(group.writeRegistry(HKEY_CURRENT_USER));

    // One folder for the group directly in the root key, three files in it, nothing else.
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(config_.path())) {
        found.push_back(fs::relative(entry.path(), root_));
    }
    EXPECT_EQ(found.size(), 6u); // zel-registry, the root key, the group and its three values
    ASSERT_EQ(std::distance(fs::directory_iterator(root_), fs::directory_iterator()), 1);
    // The folder is looked up instead of named, so the test does not depend on how the registry
    // layer spells such names.
    const fs::path folder = fs::directory_iterator(root_)->path();
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 3);

    // Cleared first; the different values 1, 2 and 3 then show that no two names share a file.
    a = b = c = 0;
    ASSERT_TRUE(group.readRegistry(HKEY_CURRENT_USER));
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(c, 3);
}

TEST_F(FieldRegistryTest, NamesHoldingANulMakeNoRegistryCall) {
    // The registry takes C strings: cut at its NUL, such a name would stand for another one.
    int kept = 1;
    int cut = 2;
    ZelFields group("Group");
    group.add(kept, "flag");
    // The length 10 keeps the NUL in the name: 4 + 1 + 5 characters.
    group.add(cut, std::string("flag\0other", 10));
    ASSERT_TRUE(group.writeRegistry(HKEY_CURRENT_USER));
    // A name cut at its NUL would also be "flag" and would have replaced this 1 with 2.
    EXPECT_EQ(readFile(root_ + "/Group/flag"), "1\n");
    EXPECT_EQ(std::distance(fs::directory_iterator(root_ + "/Group"), fs::directory_iterator()), 1);

    HKEY key = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Group", 0, KEY_WRITE | KEY_READ, &key),
              ERROR_SUCCESS);
    EXPECT_FALSE(group.fields()[1]->writeRegistry(key));
    EXPECT_FALSE(group.fields()[1]->readRegistry(key));
    EXPECT_EQ(cut, 2);
    RegCloseKey(key);

    // 5 + 1 + 1 characters. Cut at the NUL it would be "Group", a key that exists by now, so both
    // calls would succeed on the wrong group.
    ZelFields cutGroup(std::string("Group\0x", 7));
    cutGroup.add(cut, "flag");
    EXPECT_FALSE(cutGroup.writeRegistry(HKEY_CURRENT_USER));
    EXPECT_FALSE(cutGroup.readRegistry(HKEY_CURRENT_USER));
    EXPECT_EQ(readFile(root_ + "/Group/flag"), "1\n");
    EXPECT_EQ(cut, 2);
}

// When the key can be neither made nor opened, both directions return false and the members are
// not asked.
TEST_F(FieldRegistryTest, GroupWhoseKeyCannotBeMadeTouchesNoMember) {
    bool flag = true;
    ZelFields group("Blocked");
    group.add(flag, "flag");
    // The parent folders have to exist before a plain file can be put where the group's folder
    // belongs.
    fs::create_directories(root_);
    writeFile(root_ + "/Blocked", "a file where the key's folder would be");
    EXPECT_FALSE(group.writeRegistry(HKEY_CURRENT_USER));
    EXPECT_FALSE(group.readRegistry(HKEY_CURRENT_USER));
    EXPECT_TRUE(flag);
}

// Storing such a field writes an empty value and calls nothing. Reading passes the stored text to
// the field, which calls the function, so each load of a group with this value present runs it
// once. That the field is not listed in dumps makes no difference here.
TEST_F(FieldRegistryTest, MemberFunctionFieldIsAnEmptyValueThatCallsOnRead) {
    Counter counter;
    ZelFields group("Histogram");
    group.add(new ZelFieldFunc<Counter>("reset", &counter, &Counter::bump, false));
    ASSERT_TRUE(group.writeRegistry(HKEY_CURRENT_USER));
    EXPECT_EQ(readFile(root_ + "/Histogram/reset"), "\n");
    EXPECT_EQ(counter.calls, 0);
    ASSERT_TRUE(group.readRegistry(HKEY_CURRENT_USER));
    EXPECT_EQ(counter.calls, 1);
}
