/*
 * Keeps a use-ordered list of entries and a map from key to position in step, so that lookup and
 * recycling need no search through the list. Both draw and prepare go through use, which settles
 * the list name and reports whether the item must be compiled under it.
 */
#include "render/ZelDisplayListCache.h"

ZelDisplayListCache::ZelDisplayListCache(unsigned capacity) : capacity_(capacity) {
    names_.reserve(capacity);
}

ZelDisplayListCache::~ZelDisplayListCache() {
    clear();
}

bool ZelDisplayListCache::use(unsigned int key, GLuint& name) {
    std::list<Entry>& entries = useOrder_.entries;
    auto found = useOrder_.positions.find(key);
    if (found != useOrder_.positions.end()) {
        // splice moves the node without invalidating iterators, so the stored position stays
        // right.
        entries.splice(entries.begin(), entries, found->second);
        name = found->second->second;
        return true;
    }
    if (entries.size() < capacity_) {
        name = glGenLists(1);
        names_.push_back(name);
        entries.emplace_front(key, name);
    } else {
        // The least recently used list is recompiled for the new key under its old name.
        entries.splice(entries.begin(), entries, std::prev(entries.end()));
        // The old key must leave the map before it is overwritten. With capacity 2, the uses 1, 2,
        // 1, 3 make key 3 take over the list of key 2.
        useOrder_.positions.erase(entries.front().first);
        entries.front().first = key;
        name = entries.front().second;
    }
    useOrder_.positions[key] = entries.begin();
    return false;
}

void ZelDisplayListCache::draw(unsigned int key) {
    // Tested before use, which would otherwise look for a last entry in an empty list.
    if (capacity_ == 0) {
        compile(key);
        return;
    }
    GLuint name;
    if (use(key, name)) {
        glCallList(name);
        return;
    }
    glNewList(name, GL_COMPILE_AND_EXECUTE);
    compile(key);
    glEndList();
}

void ZelDisplayListCache::prepare(unsigned int key) {
    GLuint name;
    if (capacity_ == 0 || use(key, name))
        return;
    glNewList(name, GL_COMPILE);
    compile(key);
    glEndList();
}

bool ZelDisplayListCache::holds(unsigned int key) const {
    return useOrder_.positions.count(key) != 0;
}

void ZelDisplayListCache::clear() {
    if (names_.empty() && useOrder_.entries.empty())
        return;
    for (GLuint name : names_)
        glDeleteLists(name, 1);
    names_.clear();
    useOrder_.positions.clear();
    useOrder_.entries.clear();
}
