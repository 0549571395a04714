// AllocationCounter: counts heap allocations made through the global operator new, which this
// support library replaces for every benchmark program that links it.
#pragma once

namespace lrbench {

/// Allocations since the program started.
long long Allocations();
/// Bytes asked for by those allocations.
long long AllocatedBytes();

}  // namespace lrbench
