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
    // For subclasses that draw an item themselves: counts a use of the item like draw and makes
    // sure its list holds it, compiling it on a miss without executing it. Nothing with a
    // capacity of 0.
    void prepare(unsigned int key);
    // Whether the item has a list; counts no use.
    bool holds(unsigned int key) const;

    // Issues the commands of one item; called by draw and prepare between glNewList and
    // glEndList only.
    virtual void compile(unsigned int key) = 0;

private:
    // Makes the item's entry the most recently used and gives its list name. On a miss the entry
    // is new, or the least recently used one taken over, and false says it must be compiled.
    bool use(unsigned int key, GLuint& name);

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
