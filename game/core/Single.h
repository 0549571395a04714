// Single<T>: base of plain-object singletons created on first use. Creation happens under a
// lock, so no caller ever sees a half-built object; a constructor that throws leaves it unset.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "game/core/GameServices.h"

template <typename T>
class Single {
public:
    /// The one instance, created on first use (the exception of a failed creation propagates).
    static T* Instance() {
        if (T* existing = m_instance.load(std::memory_order_acquire)) {
            return existing;
        }
        std::lock_guard lock(m_lock);
        T* current = m_instance.load(std::memory_order_relaxed);
        if (!current) {
            std::shared_ptr<T> made(new T(), [](T* p) {
                T* expected = p;
                m_instance.compare_exchange_strong(expected, nullptr);
                delete p;
            });
            GameServices::Keep(made);
            current = made.get();
            m_instance.store(current, std::memory_order_release);
        }
        return current;
    }

protected:
    Single() = default;
    ~Single() = default;

    static inline std::atomic<T*> m_instance{nullptr};
    static inline std::mutex m_lock;
};
