// GameServices: owner of the process-wide game services (the managers the bootstrap creates and
// the lazily created singletons). They live until the process ends; tests end them with Shutdown.
#pragma once

#include <memory>

class GameServices {
public:
    /// Takes ownership of a service; services end in the reverse order of adoption.
    template <typename T>
    static T* Adopt(std::unique_ptr<T> service) {
        T* raw = service.get();
        Keep(std::shared_ptr<void>(std::move(service)));
        return raw;
    }
    static void Keep(std::shared_ptr<void> service);

    /// Ends every service, newest first; each clears its own Instance as it ends.
    static void Shutdown();
};
