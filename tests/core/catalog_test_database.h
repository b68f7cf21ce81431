#pragma once

// The catalog tests' rate database: a fresh one per test, holding only the
// on-sale switch rows a test writes (see support/rate_test_database.h).

#include "support/rate_test_database.h"

namespace corvane::test {

using CatalogDatabase = RateTestDatabase;

}  // namespace corvane::test
