// devserver: serves a remote configuration document and static files and collects analytics
// batches on 127.0.0.1, for development runs of the game against a local "cloud".
#include <CLI/CLI.hpp>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <iterator>

#include "tools/devserver/DevServer.h"

namespace {

// Shared between the signal handler and the loop in main; this is the type a handler may portably
// write.
volatile std::sig_atomic_t gStop = 0;

// Only raises the flag, since printing, locking or joining a thread is not allowed in a signal
// handler; main does the real shutdown.
void OnSignal(int) {
    gStop = 1;
}

}  // namespace

// Settings that do not need the port are made before Start, so the first request already meets
// them; the self-promotion catalogue follows it. Returns 1 when the port cannot be bound and 0
// after a signal.
int main(int argc, char** argv) {
    CLI::App app{"Local development server (127.0.0.1 only)"};
    int port = 8765;
    std::string configFile;
    std::string staticDir;
    app.add_option("--port", port, "Port on 127.0.0.1 (0: any free port)");
    app.add_option("--config", configFile, "JSON document served at GET /config")
        ->check(CLI::ExistingFile);
    app.add_option("--static", staticDir, "Folder served at GET /files/NAME")
        ->check(CLI::ExistingDirectory);
    std::string selfAdsImages;
    int selfAdsVersion = 2;
    app.add_option("--selfads-images", selfAdsImages,
                   "Serve a newer self-promotion catalogue as the remote value SelfGamesConfig, "
                   "its pictures from this folder at GET /selfads/NAME (e.g. "
                   "assets/Resources/SelfAds/Image)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--selfads-version", selfAdsVersion,
                   "Version of that catalogue (the packaged one is 1; default 2)");
    std::string consentRegion = "outside";
    app.add_option("--consent", consentRegion,
                   "Where GET /consent places the game for the consent check: eea, outside or "
                   "unknown (default outside)")
        ->check(CLI::IsMember({"eea", "outside", "unknown"}));
    std::string legacyImages;
    int legacyVersion = 3;
    app.add_option("--legacy-images", legacyImages,
                   "Answer the legacy ad-configuration request at POST /zel, with the pictures "
                   "of this folder at GET /zelimg/NAME (e.g. assets/Resources/SelfAds/Image)")
        ->check(CLI::ExistingDirectory);
    app.add_option("--legacy-version", legacyVersion,
                   "Version (\"id\") of that legacy document (default 3)");
    // This macro returns from main by itself on --help or a bad option, so the code below sees
    // only checked values.
    CLI11_PARSE(app, argc, argv);

    devserver::DevServer server;
    if (!configFile.empty()) {
        // Binary mode keeps line endings as they are in the file, on Windows too.
        std::ifstream in(configFile, std::ios::binary);
        server.SetRemoteConfig(
            std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
    }
    if (!staticDir.empty()) {
        server.SetStaticRoot(staticDir);
    }
    // Dereferenced without a check because IsMember admits just the three words the parser knows;
    // a new word has to be added in both places.
    server.SetConsentRegion(*devserver::DevServer::ParseConsentRegion(consentRegion));
    server.ServeLegacy(legacyVersion, legacyImages);
    if (server.Start(port) < 0) {
        std::fprintf(stderr, "devserver: cannot listen on 127.0.0.1:%d\n", port);
        return 1;
    }
    if (!selfAdsImages.empty()) {
        // Has to come after Start: with --port 0 the port in the picture addresses is not known
        // earlier.
        server.ServeSelfAdsCatalogue(selfAdsVersion, selfAdsImages);
        std::printf("devserver: self-promotion catalogue version %d in /config (SelfGamesConfig)\n",
                    selfAdsVersion);
    }
    std::printf(
        "devserver: listening on %s (GET /config, POST /collect, GET /files/NAME,\n"
        "           GET /selfads/NAME, POST /control/selfads?version=N,\n"
        "           GET /consent[?region=R], POST /control/consent?region=eea|outside|unknown,\n"
        "           POST /zel (legacy ad configuration), GET /zelimg/NAME,\n"
        "           POST /control/fault?route=R&status=N&delayMs=N&throttle=1,\n"
        "           POST /control/reset, GET /control/events; control POSTs take an empty body)\n",
        server.Url("").c_str());
    // Output to a pipe is usually buffered, so without the flush a waiting script would not see
    // the address yet.
    std::fflush(stdout);

    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);
    std::size_t reported = 0;
    // Polling every 200 ms bounds how long a stop signal waits to be noticed.
    while (gStop == 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        // Read once, so the count printed is the one remembered and a batch arriving meanwhile is
        // reported next round. The events are fetched separately and may already include it.
        const std::size_t batches = server.BatchCount();
        if (batches != reported) {
            std::printf("devserver: %zu batches, %zu events collected\n", batches,
                        server.CollectedEvents().size());
            std::fflush(stdout);
            reported = batches;
        }
    }
    server.Stop();
    return 0;
}
