#include "document/ar_benefit.h"

namespace corvane {

arBenefit::arBenefit() = default;

}  // namespace corvane
