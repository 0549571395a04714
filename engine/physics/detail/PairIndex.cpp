#include "engine/physics/detail/PairIndex.h"

namespace engine::detail {
namespace {

constexpr std::size_t kFirstSize = 64;

/// Spreads the two serials of a key over all bits (the finaliser of splitmix64).
std::uint64_t Mix(std::uint64_t x) {
    x ^= x >> 30;
    x *= 0xbf58476d1ce4e5b9ull;
    x ^= x >> 27;
    x *= 0x94d049bb133111ebull;
    x ^= x >> 31;
    return x;
}

}  // namespace

std::size_t PairIndex::Home(std::uint64_t key) const {
    return static_cast<std::size_t>(Mix(key)) & (entries_.size() - 1);
}

std::uint32_t PairIndex::Find(std::uint64_t key) const {
    if (size_ == 0) {
        return kNone;
    }
    const std::size_t mask = entries_.size() - 1;
    for (std::size_t i = Home(key);; i = (i + 1) & mask) {
        const Entry& e = entries_[i];
        if (e.slot == kNone) {
            return kNone;
        }
        if (e.key == key) {
            return e.slot;
        }
    }
}

void PairIndex::Insert(std::uint64_t key, std::uint32_t slot) {
    if ((size_ + 1) * 2 > entries_.size()) {
        Grow();
    }
    Place(key, slot);
    ++size_;
}

void PairIndex::Place(std::uint64_t key, std::uint32_t slot) {
    const std::size_t mask = entries_.size() - 1;
    std::size_t i = Home(key);
    while (entries_[i].slot != kNone) {
        i = (i + 1) & mask;
    }
    entries_[i] = Entry{key, slot};
}

void PairIndex::Erase(std::uint64_t key) {
    if (size_ == 0) {
        return;
    }
    const std::size_t mask = entries_.size() - 1;
    std::size_t hole = Home(key);
    for (;; hole = (hole + 1) & mask) {
        if (entries_[hole].slot == kNone) {
            return;
        }
        if (entries_[hole].key == key) {
            break;
        }
    }
    // Later entries of the same run move back into the hole when the hole lies between their
    // home and where they sit, so that every entry stays reachable from its home.
    for (std::size_t j = (hole + 1) & mask; entries_[j].slot != kNone; j = (j + 1) & mask) {
        const std::size_t home = Home(entries_[j].key);
        const std::size_t fromHome = (j - home) & mask;
        const std::size_t fromHole = (j - hole) & mask;
        if (fromHome >= fromHole) {
            entries_[hole] = entries_[j];
            hole = j;
        }
    }
    entries_[hole] = Entry{};
    --size_;
}

void PairIndex::Clear() {
    for (Entry& e : entries_) {
        e = Entry{};
    }
    size_ = 0;
}

void PairIndex::Grow() {
    std::vector<Entry> old;
    old.swap(entries_);
    entries_.assign(old.empty() ? kFirstSize : old.size() * 2, Entry{});
    for (const Entry& e : old) {
        if (e.slot != kNone) {
            Place(e.key, e.slot);
        }
    }
}

}  // namespace engine::detail
