/*
 * Stores addresses by linear probing in a table whose capacity is a power of two, so a mask can
 * wrap the index. Contains, Insert and Erase all look the key up through Find. Erase leaves a
 * marker in the slot to keep longer probe chains intact, and Rehash sheds those markers when
 * Insert runs out of room.
 */
#include "engine/physics/detail/AddressSet.h"

#include <cstdlib>

namespace engine::detail {
namespace {

constexpr std::size_t kFirstCapacity = 64;

std::size_t Hash(std::uintptr_t address, std::size_t capacity) {
    // The low bits of aligned addresses are all zero; a multiplicative hash spreads the rest.
    const std::uint64_t h = static_cast<std::uint64_t>(address >> 4) * 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(h >> 32) & (capacity - 1);
}

}  // namespace

AddressSet::~AddressSet() {
    std::free(slots_);
}

std::size_t AddressSet::Find(std::uintptr_t address) const {
    if (capacity_ == 0) {
        return 0;
    }
    for (std::size_t i = Hash(address, capacity_), probes = 0; probes < capacity_;
         i = (i + 1) & (capacity_ - 1), ++probes) {
        if (slots_[i] == address) {
            return i;
        }
        // An empty slot proves absence, while an erased one does not: the key may have been placed
        // beyond it.
        if (slots_[i] == kEmpty) {
            break;
        }
    }
    return capacity_;
}

bool AddressSet::Contains(std::uintptr_t address) const {
    return Find(address) != capacity_;
}

bool AddressSet::Insert(std::uintptr_t address) {
    if (Contains(address)) {
        return true;
    }
    // At most three quarters of the slots in use, erased ones counted (they lengthen probes).
    if ((count_ + erased_ + 1) * 4 > capacity_ * 3) {
        // Doubles only if the live entries would pass half the table. With capacity 64, 20 live
        // and 28 erased, 49 * 4 exceeds 192, but 21 * 2 does not exceed 64, so the same size is
        // rebuilt without markers.
        const std::size_t wanted = (count_ + 1) * 2 > capacity_ ? capacity_ * 2 : capacity_;
        if (!Rehash(wanted < kFirstCapacity ? kFirstCapacity : wanted)) {
            return false;
        }
    }
    std::size_t i = Hash(address, capacity_);
    while (slots_[i] != kEmpty && slots_[i] != kErased) {
        i = (i + 1) & (capacity_ - 1);
    }
    erased_ -= slots_[i] == kErased ? 1 : 0;
    slots_[i] = address;
    ++count_;
    return true;
}

bool AddressSet::Erase(std::uintptr_t address) {
    const std::size_t i = Find(address);
    if (i == capacity_) {
        return false;
    }
    slots_[i] = kErased;
    --count_;
    ++erased_;
    return true;
}

bool AddressSet::Rehash(std::size_t capacity) {
    // calloc's zeroes equal kEmpty; on failure the old table is still untouched.
    auto* fresh = static_cast<std::uintptr_t*>(std::calloc(capacity, sizeof(std::uintptr_t)));
    if (!fresh) {
        return false;
    }
    for (std::size_t k = 0; k < capacity_; ++k) {
        const std::uintptr_t a = slots_[k];
        if (a == kEmpty || a == kErased) {
            continue;
        }
        std::size_t i = Hash(a, capacity);
        while (fresh[i] != kEmpty) {
            i = (i + 1) & (capacity - 1);
        }
        fresh[i] = a;
    }
    std::free(slots_);
    slots_ = fresh;
    capacity_ = capacity;
    erased_ = 0;
    return true;
}

}  // namespace engine::detail
