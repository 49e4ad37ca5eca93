// Glyph browser: six national anthems in their own languages and scripts, compiled in as UTF-8
// in the order of the "Sample" menu. Lines are separated by line feeds and begin with a blank;
// the first line is the blank alone, then an English title, a blank line and the text.
#pragma once

constexpr int sampleCount = 6;

enum SampleLanguage {
    sampleGerman,
    sampleGreek,
    sampleChinese,
    sampleJapanese,
    sampleAustralian,
    sampleRussian,
};

extern const char* const sampleText[sampleCount];
