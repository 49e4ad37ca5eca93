/*
 * Checks the table of named colours against the name lists in ColorNameList.h and against the X11
 * database installed on the machine. colorNames and colorValues are parallel arrays of
 * namedColorCount entries, so an index that indexOf finds in the first is used on the second. The
 * database spells names in several ways and stores components from 0 to 255, so folded and
 * fiveDecimals bring both to a form that can be compared exactly with the constants. The closing
 * tests compare addresses and a few values written out by hand, and need no database.
 */
#include "foundation/NamedColors.h"
#include "tests/support/ColorExpectations.h"
#include "tools/colortable/ColorNameList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Constant-initialised: usable in constant expressions, hence safe for other globals.
static_assert(white.red() == 1.0 && white.alpha() == 1.0);
// 139 / 255 = 0.545098 becomes 0.5451 at five decimals, the same rounding that fiveDecimals
// applies.
static_assert(dodgerBlue4.blue() == 0.5451);

namespace {

const char* const rgbTxt = "/usr/share/X11/rgb.txt";

struct Rgb {
    int red, green, blue;
};

struct DatabaseEntry {
    std::string name;
    Rgb rgb;
};

// A file that cannot be opened gives an empty vector, not an error, so the caller has to check the
// size.
std::vector<DatabaseEntry> readDatabase() {
    std::vector<DatabaseEntry> entries;
    std::ifstream in(rgbTxt);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '!') {
            continue;
        }
        std::istringstream fields(line);
        DatabaseEntry entry;
        // If a number fails to parse, the stream stays failed, the word loop below reads nothing,
        // and the empty name gets the line dropped.
        fields >> entry.rgb.red >> entry.rgb.green >> entry.rgb.blue;
        std::string word;
        // Words are rejoined with one space whatever tabs or spaces separated them, so a space in
        // the name marks the multi-word form.
        while (fields >> word) {
            entry.name += (entry.name.empty() ? "" : " ") + word;
        }
        if (fields.eof() && !entry.name.empty()) {
            entries.push_back(entry);
        }
    }
    return entries;
}

// Spelling and spacing folded away: "Light Steel blue" -> "lightsteelblue".
std::string folded(const std::string& name) {
    std::string result;
    for (char c : name) {
        if (c != ' ') {
            result += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return result;
}

// With no name repeated, the set holds 142 + 78 * 4 + 2 * 101 = 656 names. A repeated name would
// collapse in the set and lower that number.
std::set<std::string> expectedNames() {
    using colorNameList::numberedStems;
    using colorNameList::plainNames;
    // Pinning the list sizes catches a name dropped from the list and the table together, which
    // comparing the two would miss.
    EXPECT_EQ(std::size(plainNames), 142u);
    EXPECT_EQ(std::size(numberedStems), 78u);
    std::set<std::string> names(std::begin(plainNames), std::end(plainNames));
    for (const char* stem : numberedStems) {
        for (int i = 1; i <= 4; ++i) {
            names.insert(stem + std::to_string(i));
        }
    }
    for (int i = 0; i <= 100; ++i) {
        names.insert("gray" + std::to_string(i));
        names.insert("grey" + std::to_string(i));
    }
    return names;
}

// The double nearest n / 255 rounded to five decimals (division rounds correctly).
double fiveDecimals(int n) {
    // For n = 128, 50196.08 rounds to 50196 and the result is the same double as the literal
    // 0.50196, so callers can compare with ==.
    return std::lround(n * 100000.0 / 255.0) / 100000.0;
}

// The match is exact, including case. The result may index colorValues only when it is not -1.
int indexOf(const char* name) {
    for (int i = 0; i < namedColorCount; ++i) {
        if (std::strcmp(colorNames[i], name) == 0) {
            return i;
        }
    }
    return -1;
}

} // namespace

TEST(NamedColors, NamesAreTheClassicX11ListInStrcmpOrder) {
    const std::set<std::string> expected = expectedNames();
    ASSERT_EQ(expected.size(), static_cast<std::size_t>(namedColorCount));
    std::set<std::string> actual;
    for (int i = 0; i < namedColorCount; ++i) {
        actual.insert(colorNames[i]);
        // Strict order also rules out duplicates, which the set of actual names would hide.
        if (i > 0) {
            EXPECT_LT(std::strcmp(colorNames[i - 1], colorNames[i]), 0) << colorNames[i];
        }
    }
    EXPECT_EQ(actual, expected);
    // The plain name is absent although the numbered tan1 is in the table.
    EXPECT_EQ(indexOf("tan"), -1);
    EXPECT_STREQ(colorNames[0], "aliceBlue");
    EXPECT_STREQ(colorNames[namedColorCount - 1], "yellowGreen");
    // The order is by character, not by number: gray100 comes before gray11 because '0' < '1' at
    // the sixth character, and lightGoldenrod4 comes before lightGoldenrodYellow because '4' <
    // 'Y'.
    EXPECT_LT(indexOf("gray"), indexOf("gray0"));
    EXPECT_LT(indexOf("gray10"), indexOf("gray100"));
    EXPECT_LT(indexOf("gray100"), indexOf("gray11"));
    EXPECT_LT(indexOf("lightGoldenrod4"), indexOf("lightGoldenrodYellow"));
}

TEST(NamedColors, ValuesFollowTheX11Database) {
    const std::vector<DatabaseEntry> database = readDatabase();
    ASSERT_GT(database.size(), 700u) << "cannot read " << rgbTxt << " (package x11-common)";
    // Spellings such as "light steel blue" and "LightSteelBlue" fold to one key, and each of them
    // is checked. The pointers refer into database, which must not change while the map is in use.
    std::map<std::string, std::vector<const DatabaseEntry*>> byFoldedName;
    for (const DatabaseEntry& entry : database) {
        byFoldedName[folded(entry.name)].push_back(&entry);
    }
    for (int i = 0; i < namedColorCount; ++i) {
        const std::string name = colorNames[i];
        const auto found = byFoldedName.find(folded(name));
        ASSERT_NE(found, byFoldedName.end()) << name;
        for (const DatabaseEntry* entry : found->second) {
            // The spaced X11 form joins its words: first word lower case, later ones capitalised.
            if (entry->name.find(' ') != std::string::npos) {
                std::istringstream words(entry->name);
                std::string word;
                std::string camel;
                while (words >> word) {
                    word[0] = camel.empty() ? static_cast<char>(std::tolower(word[0]))
                                            : static_cast<char>(std::toupper(word[0]));
                    camel += word;
                }
                EXPECT_EQ(camel, name) << entry->name;
            }
            const ZelColor& c = *colorValues[i];
            // The comparison is exact: 176 / 255 = 0.690196 has to be stored as 0.6902, not as the
            // longer quotient.
            EXPECT_EQ(c.red(), fiveDecimals(entry->rgb.red)) << name;
            EXPECT_EQ(c.green(), fiveDecimals(entry->rgb.green)) << name;
            EXPECT_EQ(c.blue(), fiveDecimals(entry->rgb.blue)) << name;
            EXPECT_EQ(c.alpha(), 1.0) << name;
        }
    }
}

TEST(NamedColors, GrayAndGreyAreSeparateConstantsWithEqualValues) {
    int pairs = 0;
    for (int i = 0; i < namedColorCount; ++i) {
        std::string name = colorNames[i];
        const std::size_t at = name.find("ray");
        // The npos test comes first so that name[at - 1] is read only after a match. Accepting
        // both cases of the letter covers gray itself and forms such as slateGray.
        if (at == std::string::npos || (name[at - 1] != 'g' && name[at - 1] != 'G')) {
            continue;
        }
        // The numbered slateGray and darkSlateGray forms have no grey twin; the levels do.
        const bool level = name.compare(0, 4, "gray") == 0;
        // gray71 begins with "gray" and stays in, while slateGray1 ends in a digit without that
        // beginning and is skipped.
        if (!level && std::isdigit(static_cast<unsigned char>(name.back()))) {
            continue;
        }
        name[at] = 'r';
        name[at + 1] = 'e';
        name[at + 2] = 'y';
        const int other = indexOf(name.c_str());
        ASSERT_GE(other, 0) << name;
        // Different addresses with equal components show two objects, not two names for one.
        EXPECT_NE(colorValues[other], colorValues[i]);
        expectColor(*colorValues[other], colorValues[i]->red(), colorValues[i]->green(),
                    colorValues[i]->blue(), 1.0);
        ++pairs;
    }
    // gray, gray0 to gray100 and the gray forms of dark, dim, light, slate, lightSlate and
    // darkSlate.
    EXPECT_EQ(pairs, 1 + 101 + 6);
}

TEST(NamedColors, TablesPointAtTheConstants) {
    // gray71 and grey71 have equal values, so only the address shows that the row points at the
    // right constant.
    EXPECT_EQ(colorValues[indexOf("grey71")], &grey71);
    EXPECT_EQ(colorValues[indexOf("tan1")], &tan1);
    EXPECT_EQ(colorValues[0], &aliceBlue);
    EXPECT_EQ(colorValues[namedColorCount - 1], &yellowGreen);
}

TEST(NamedColors, TellingRows) {
    expectColor(black, 0, 0, 0, 1);
    expectColor(white, 1, 1, 1, 1);
    expectColor(red, 1, 0, 0, 1);
    expectColor(yellow, 1, 1, 0, 1);
    expectColor(navyBlue, 0, 0, 0.50196, 1);
    expectColor(aliceBlue, 0.94118, 0.97255, 1, 1);
    expectColor(lightSteelBlue, 0.6902, 0.76863, 0.87059, 1);
    expectColor(grey71, 0.7098, 0.7098, 0.7098, 1);
    expectColor(tan1, 1, 0.64706, 0.3098, 1);
}
