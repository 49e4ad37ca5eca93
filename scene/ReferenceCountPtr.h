// Scene layer: the shared-ownership pointer of settings groups and shape containers. Every
// pointer made from a raw pointer gets a fresh heap counter, also for a null pointer; the last
// pointer to let go deletes the object through its virtual destructor.
#pragma once

template <class T> class ReferenceCountPtr {
public:
    // Takes ownership of an object made with new (or of nothing).
    ReferenceCountPtr(T* object = nullptr) : pointee_(object), counter_(new int(1)) {}

    ReferenceCountPtr(const ReferenceCountPtr& other)
        : pointee_(other.pointee_), counter_(other.counter_) {
        ++*counter_;
    }

    // A pointer to a derived class shares its object and counter with the base-class pointer.
    template <class U>
    ReferenceCountPtr(const ReferenceCountPtr<U>& other)
        : pointee_(other.pointee_), counter_(other.counter_) {
        ++*counter_;
    }

    ~ReferenceCountPtr() { release(); }

    ReferenceCountPtr& operator=(const ReferenceCountPtr& other) {
        if (counter_ == other.counter_) {
            return *this;
        }
        ++*other.counter_;
        release();
        pointee_ = other.pointee_;
        counter_ = other.counter_;
        return *this;
    }

    T* get() const { return pointee_; }
    T& operator*() const { return *pointee_; }
    T* operator->() const { return pointee_; }
    explicit operator bool() const { return pointee_ != nullptr; }

    // How many pointers share the object (or the null pointer) right now.
    int count() const { return *counter_; }

private:
    template <class U> friend class ReferenceCountPtr;

// GCC 12 follows the freeing branch of one copy's release into the next copy's decrement and
// warns, though a count that reached zero means no copy is left.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wuse-after-free"
#endif
    void release() {
        if (--*counter_ == 0) {
            delete pointee_;
            delete counter_;
        }
        pointee_ = nullptr;
        counter_ = nullptr;
    }
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    T* pointee_;
    int* counter_;
};
