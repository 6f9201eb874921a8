/*
 * Instantiates the function template for byte strings and wide strings.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETLCaseFn.h"

namespace Orvex {
namespace SQLEngine {

template class ETLCaseFn<std::string>;
template class ETLCaseFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
