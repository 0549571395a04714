// TypeRegistration: registers every component type of every layer with the engine, once.
#pragma once

namespace app {

void RegisterAllTypes();

}  // namespace app
