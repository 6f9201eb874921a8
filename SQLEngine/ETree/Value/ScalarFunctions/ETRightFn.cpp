/*
 * Compiles RIGHT once for byte strings and once for wide strings.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRightFn.h"

namespace Orvex {
namespace SQLEngine {

template class ETRightFn<std::string>;
template class ETRightFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
