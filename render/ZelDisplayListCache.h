// Rendering layer: up to a fixed number of display lists, one per item keyed by an unsigned int,
// compiled on first use by the subclass and recycled least recently used first.
#pragma once

#include <GL/gl.h>

#include <iterator>
#include <list>
#include <map>
#include <utility>
#include <vector>

class ZelDisplayListCache {
public:
    // A capacity of 0 keeps no lists: every draw compiles the item straight into the frame.
    explicit ZelDisplayListCache(unsigned capacity);
    virtual ~ZelDisplayListCache();
    ZelDisplayListCache(const ZelDisplayListCache&) = delete;
    ZelDisplayListCache& operator=(const ZelDisplayListCache&) = delete;

    // Draws the item once: from its list when cached, else compiling and executing it together.
    void draw(unsigned int key);
    // Deletes every list and forgets every key; the capacity stays.
    void clear();

protected:
    // Issues the commands of one item; called by draw between glNewList and glEndList only.
    virtual void compile(unsigned int key) = 0;

private:
    using Entry = std::pair<unsigned int, GLuint>;
    struct UseOrder {
        // Most recently used first.
        std::list<Entry> entries;
        std::map<unsigned int, std::list<Entry>::iterator> positions;
    };

    const unsigned capacity_;
    UseOrder useOrder_;
    // Every name generated since construction or the last clear, in generation order.
    std::vector<GLuint> names_;
};
