/*
 * Instantiates both forms that the header declares as extern templates.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETUCaseFn.h"

namespace Orvex {
namespace SQLEngine {

template class ETUCaseFn<std::string>;
template class ETUCaseFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
