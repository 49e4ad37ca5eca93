/*
 * Resets the text to a single empty line; doing so invalidates every iterator into the old lines.
 */
#include "demos/note/TextDocument.h"

TextDocument::TextDocument() {
    clear();
}

void TextDocument::clear() {
    lines_.clear();
    lines_.emplace_back();
}
