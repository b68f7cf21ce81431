#pragma once

namespace corvane {
class Connection;
}

namespace corvane::sample {

// Fills every rate table of the rate database (premium rates, rider rates,
// dividend scales, cash values, claim rates, interest rates) and the on-sale
// switch tbProductList, from the model of actuarial.h. The caller holds a
// transaction open around the call.
void writeRateTables(Connection& db);

}  // namespace corvane::sample
