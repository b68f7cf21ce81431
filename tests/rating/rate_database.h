#pragma once

// The rating tests' rate database: a fresh one per test, with the few rate
// rows a test inserts (see support/rate_test_database.h).

#include "support/rate_test_database.h"

namespace corvane::test {

using RateDatabase = RateTestDatabase;

}  // namespace corvane::test
