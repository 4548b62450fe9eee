#pragma once
// A vector of pointers that can also be edited without knowing what it
// points to. The model keeps its vectors of pointers (the columns of a
// clause, the values of a value condition) as PointerVector<T>: typed code
// uses it as the std::vector<T*> that it is, and a host reaches the same
// vector, by its address, as an UntypedPointerVector. Every vector of
// pointers that crosses the library's boundary is edited through that one
// face, so no vector is ever taken for a vector of another type.

#include <cstddef>
#include <initializer_list>
#include <type_traits>
#include <vector>

namespace YX {

class UntypedPointerVector {
public:
    UntypedPointerVector(const UntypedPointerVector&) = delete;
    UntypedPointerVector& operator=(const UntypedPointerVector&) = delete;
    virtual ~UntypedPointerVector() = default;

    virtual size_t itemCount() const noexcept = 0;
    // Unchecked: index is below itemCount().
    virtual void* itemAt(size_t index) const noexcept = 0;
    virtual void setItemAt(size_t index, void* item) noexcept = 0;
    virtual void insertItemAt(size_t index, void* item) = 0;
    virtual void eraseItemAt(size_t index) noexcept = 0;
    virtual void clearItems() noexcept = 0;
    // This vector's items become those of `other`; when the copy cannot be
    // made, this vector keeps its items.
    virtual void assignItems(const UntypedPointerVector& other) = 0;

protected:
    UntypedPointerVector() = default;
};

template <class T>
class PointerVector final : public std::vector<T*>, public UntypedPointerVector {
    using Base = std::vector<T*>;

public:
    using Base::Base;
    using Base::operator=;

    PointerVector() = default;
    PointerVector(const PointerVector& other) : Base(other), UntypedPointerVector() {}
    PointerVector& operator=(const PointerVector& other)
    {
        Base::operator=(other);
        return *this;
    }
    PointerVector(PointerVector&& other) noexcept : Base(std::move(other)), UntypedPointerVector() {}
    PointerVector& operator=(PointerVector&& other) noexcept
    {
        Base::operator=(std::move(other));
        return *this;
    }

    size_t itemCount() const noexcept override { return this->size(); }
    void* itemAt(size_t index) const noexcept override { return untyped((*this)[index]); }
    void setItemAt(size_t index, void* item) noexcept override { (*this)[index] = typed(item); }
    void insertItemAt(size_t index, void* item) override
    {
        this->insert(this->begin() + static_cast<std::ptrdiff_t>(index), typed(item));
    }
    void eraseItemAt(size_t index) noexcept override
    {
        this->erase(this->begin() + static_cast<std::ptrdiff_t>(index));
    }
    void clearItems() noexcept override { this->clear(); }
    void assignItems(const UntypedPointerVector& other) override
    {
        if (&other == this)
            return;
        Base copy;
        copy.reserve(other.itemCount());
        for (size_t i = 0; i < other.itemCount(); ++i)
            copy.push_back(typed(other.itemAt(i)));
        this->swap(copy);
    }

private:
    // An item passes untyped as the address of the T it points to.
    static void* untyped(T* item) noexcept { return const_cast<std::remove_const_t<T>*>(item); }
    static T* typed(void* item) noexcept { return static_cast<T*>(item); }
};

} // namespace YX
