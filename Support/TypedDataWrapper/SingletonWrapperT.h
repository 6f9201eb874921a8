#pragma once

namespace Orvex {
namespace Support {

// The process-wide slot of one singleton of type T. The ODBC layer installs
// the instance at driver initialization and deletes it at unload; every layer
// reaches it through s_instance, which is null while none is installed.
template <typename T>
class SingletonWrapperT
{
public:
    static T* s_instance;

    // Takes ownership of `instance` and deletes the one installed before.
    static void SetInstance(T* instance)
    {
        T* previous = s_instance;
        s_instance = instance;
        delete previous;
    }

    // Deletes the installed instance and empties the slot.
    static void DeleteInstance()
    {
        SetInstance(nullptr);
    }

    SingletonWrapperT() = delete;
};

template <typename T>
T* SingletonWrapperT<T>::s_instance = nullptr;

} // namespace Support
} // namespace Orvex

