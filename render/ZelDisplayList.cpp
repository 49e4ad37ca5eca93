/*
 * Manages one list name, which recordings share until clear deletes it.
 */
#include "render/ZelDisplayList.h"

ZelDisplayList::ZelDisplayList() : ZelShape(true) {}

ZelDisplayList::~ZelDisplayList() {
    clear();
}

void ZelDisplayList::newList(GLenum mode) {
    if (listName_ == noList)
        listName_ = glGenLists(1);
    glNewList(listName_, mode);
}

void ZelDisplayList::endList() {
    glEndList();
}

void ZelDisplayList::draw() {
    if (listName_ != noList)
        glCallList(listName_);
}

void ZelDisplayList::clear() {
    if (listName_ == noList)
        return;
    glDeleteLists(listName_, 1);
    // Makes draw do nothing and the next newList generate a name, and keeps a second clear from
    // deleting twice.
    listName_ = noList;
}
