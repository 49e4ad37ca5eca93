#include "demos/glyphbrowse/UnicodeBlocks.h"

const unsigned short unicodeBlockStart[unicodeBlockCount] = {
    0x0000, // Basic Latin
    0x0080, // Latin-1 Supplement
    0x0100, // Latin Extended-A
    0x0180, // Latin Extended-B
    0x0250, // IPA Extensions
    0x02B0, // Spacing Modifier Letters
    0x0300, // Combining Diacritical Marks
    0x0370, // Greek and Coptic
    0x0400, // Cyrillic
    0x0530, // Armenian
    0x0590, // Hebrew
    0x0600, // Arabic
    0x0E00, // Thai
    0x0E80, // Lao
    0x10A0, // Georgian
    0x1200, // Ethiopic
    0x1E00, // Latin Extended Additional
    0x1F00, // Greek Extended
    0x2000, // General Punctuation
    0x2070, // Superscripts and Subscripts
    0x20A0, // Currency Symbols
    0x20D0, // Combining Diacritical Marks for Symbols
    0x2100, // Letterlike Symbols
    0x2150, // Number Forms
    0x2190, // Arrows
    0x2200, // Mathematical Operators
    0x2300, // Miscellaneous Technical
    0x2400, // Control Pictures
    0x2440, // Optical Character Recognition
    0x2460, // Enclosed Alphanumerics
    0x2500, // Box Drawing
    0x2580, // Block Elements
    0x25A0, // Geometric Shapes
    0x2600, // Miscellaneous Symbols
    0x2700, // Dingbats
    0x2800, // Braille Patterns
    0x3000, // CJK Symbols and Punctuation
    0x3040, // Hiragana
    0x30A0, // Katakana
    0x3100, // Bopomofo
    0x3130, // Hangul Compatibility Jamo
    0x3200, // Enclosed CJK Letters and Months
    0x3300, // CJK Compatibility
    0x4E00, // CJK Unified Ideographs
    0xAC00, // Hangul Syllables
    0xF900, // CJK Compatibility Ideographs
    0xFB00, // Alphabetic Presentation Forms
    0xFB50, // Arabic Presentation Forms-A
    0xFE20, // Combining Half Marks
    0xFE30, // CJK Compatibility Forms
    0xFE50, // Small Form Variants
    0xFE70, // Arabic Presentation Forms-B
    0xFF00, // Halfwidth and Fullwidth Forms
    0xFFF0, // Specials
};

bool unicodeBlockForMenuValue(int value, unsigned short& start) {
    if (value < firstBlockMenuValue || value >= firstBlockMenuValue + unicodeBlockCount)
        return false;
    start = unicodeBlockStart[value - firstBlockMenuValue];
    return true;
}
