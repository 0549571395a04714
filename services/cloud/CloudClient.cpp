#include "services/cloud/CloudClient.h"

#include <mutex>
#include <utility>

#include "services/cloud/HttpCloudClient.h"

namespace cloud {
namespace {

struct Holder {
    std::mutex mutex;
    std::shared_ptr<CloudClient> client;
};

Holder& TheHolder() {
    static Holder holder;
    return holder;
}

}  // namespace

std::shared_ptr<CloudClient> CloudClient::Instance() {
    Holder& h = TheHolder();
    std::lock_guard lock(h.mutex);
    if (!h.client) {
        h.client = std::make_shared<HttpCloudClient>(CloudSettings::LoadDefault());
    }
    return h.client;
}

void CloudClient::SetInstance(std::shared_ptr<CloudClient> client) {
    std::shared_ptr<CloudClient> old;
    {
        Holder& h = TheHolder();
        std::lock_guard lock(h.mutex);
        old = std::exchange(h.client, std::move(client));
    }
    // `old` goes here, outside the lock: its threads are joined as it is destroyed.
}

}  // namespace cloud
