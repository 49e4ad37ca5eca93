// Glyph browser: the first code points of a selection of Unicode blocks of the Basic
// Multilingual Plane, in ascending order, which the window's menu values jump to.
#pragma once

constexpr int unicodeBlockCount = 54;
// The menu value of the first block; the others follow one by one.
constexpr int firstBlockMenuValue = 6;

extern const unsigned short unicodeBlockStart[unicodeBlockCount];

// The block start that a menu value stands for; false for values outside the table.
bool unicodeBlockForMenuValue(int value, unsigned short& start);
