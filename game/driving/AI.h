// AI: marks an object as a traffic car (beside its "AI" tag); it carries no data of its own.
#pragma once

#include "engine/core/Component.h"

class AI : public engine::Component {};
