// PairIndex: finds a contact pair's slot by its 64-bit key. An open-addressing table (linear
// probing, entries moved back on removal so no tombstones build up) that only allocates when it
// grows: once it has room for the scene's largest number of pairs, adding and dropping pairs
// costs no heap allocation. Internal to engine/physics.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::detail {

class PairIndex {
public:
    static constexpr std::uint32_t kNone = 0xffffffffu;

    /// The slot stored for `key`, or kNone.
    std::uint32_t Find(std::uint64_t key) const;
    /// Stores `slot` for `key`, which must not be in the index yet.
    void Insert(std::uint64_t key, std::uint32_t slot);
    /// Drops `key`; nothing happens when it is not there.
    void Erase(std::uint64_t key);
    void Clear();

    std::size_t size() const { return size_; }
    /// Entries the table holds before it has to grow.
    std::size_t capacity() const { return entries_.size() / 2; }

private:
    struct Entry {
        std::uint64_t key = 0;
        std::uint32_t slot = kNone;  ///< kNone: empty
    };

    std::size_t Home(std::uint64_t key) const;
    void Place(std::uint64_t key, std::uint32_t slot);
    void Grow();

    std::vector<Entry> entries_;  ///< a power of two in size, at most half full
    std::size_t size_ = 0;
};

}  // namespace engine::detail
