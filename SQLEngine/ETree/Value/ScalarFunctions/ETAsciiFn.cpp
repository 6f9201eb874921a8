/*
 * Instantiates the byte and wide variants that the header declares extern.
 */
#include "SQLEngine/ETree/Value/ScalarFunctions/ETAsciiFn.h"

namespace Orvex {
namespace SQLEngine {

template class ETAsciiFn<std::string>;
template class ETAsciiFn<Support::orvex_wstring>;

} // namespace SQLEngine
} // namespace Orvex
