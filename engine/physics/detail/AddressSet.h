// AddressSet: a set of addresses (16-byte aligned, never null) in one open-addressed table, for
// the block pool to tell its own memory from anyone else's. Its table comes straight from the
// C heap, so keeping it never goes through operator new; not thread-safe (the pool locks).
#pragma once

#include <cstddef>
#include <cstdint>

namespace engine::detail {

class AddressSet {
public:
    AddressSet() = default;
    ~AddressSet();
    AddressSet(const AddressSet&) = delete;
    AddressSet& operator=(const AddressSet&) = delete;

    /// False when the table could not grow (out of memory); the address is then not in the set.
    bool Insert(std::uintptr_t address);
    /// Whether the address was in the set (it is not afterwards).
    bool Erase(std::uintptr_t address);
    bool Contains(std::uintptr_t address) const;
    std::size_t size() const { return count_; }
    /// Calls `f(address)` for every address in the set, in no particular order.
    template <typename F>
    void ForEach(F&& f) const {
        for (std::size_t i = 0; i < capacity_; ++i) {
            if (slots_[i] != kEmpty && slots_[i] != kErased) {
                f(slots_[i]);
            }
        }
    }

private:
    static constexpr std::uintptr_t kEmpty = 0;
    static constexpr std::uintptr_t kErased = 1;  ///< never a key: keys are aligned

    /// The slot holding `address`, or capacity_ when it is not there.
    std::size_t Find(std::uintptr_t address) const;
    bool Rehash(std::size_t capacity);

    std::uintptr_t* slots_ = nullptr;
    std::size_t capacity_ = 0;  ///< a power of two, or 0
    std::size_t count_ = 0;
    std::size_t erased_ = 0;
};

}  // namespace engine::detail
