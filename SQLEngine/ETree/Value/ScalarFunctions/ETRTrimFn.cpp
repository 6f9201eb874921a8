/*
 * Instantiates the function template for byte strings and wide strings.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETRTrimFn.h"

namespace Orvex {
namespace SQLEngine {

template class ETRTrimFn<std::string>;
template class ETRTrimFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
