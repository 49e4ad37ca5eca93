// Scene layer: the shared-ownership pointer of settings groups and shape containers. Every
// pointer made from a raw pointer gets a fresh heap counter, also for a null pointer; the last
// pointer to let go deletes the object through its virtual destructor.
#pragma once

template <class T> class ReferenceCountPtr {
public:
    // Takes ownership of an object made with new (or of nothing).
    ReferenceCountPtr(T* object = nullptr) : pointee(object), counter(new int(1)) {}

    ReferenceCountPtr(const ReferenceCountPtr& other)
        : pointee(other.pointee), counter(other.counter) {
        ++*counter;
    }

    // A pointer to a derived class shares its object and counter with the base-class pointer.
    template <class U>
    ReferenceCountPtr(const ReferenceCountPtr<U>& other)
        : pointee(other.pointee), counter(other.counter) {
        ++*counter;
    }

    ~ReferenceCountPtr() { release(); }

    ReferenceCountPtr& operator=(const ReferenceCountPtr& other) {
        if (counter == other.counter) {
            return *this;
        }
        ++*other.counter;
        release();
        pointee = other.pointee;
        counter = other.counter;
        return *this;
    }

    T* get() const { return pointee; }
    T& operator*() const { return *pointee; }
    T* operator->() const { return pointee; }
    explicit operator bool() const { return pointee != nullptr; }

    // How many pointers share the object (or the null pointer) right now.
    int count() const { return *counter; }

private:
    template <class U> friend class ReferenceCountPtr;

// GCC 12 follows the freeing branch of one copy's release into the next copy's decrement and
// warns, though a count that reached zero means no copy is left.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
    void release() {
        if (--*counter == 0) {
            delete pointee;
            delete counter;
        }
        pointee = nullptr;
        counter = nullptr;
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    T* pointee;
    int* counter;
};
