#pragma once
// Base of lazily created singleton components that survive scene loads. Once the registered
// instance is destroyed, or the app quits, Instance() warns and gives null for the rest of the
// run; callers treat null as nothing to do. A stray duplicate's destruction shuts nothing down.
#include <cxxabi.h>

#include <cstdlib>
#include <mutex>
#include <string>
#include <typeinfo>

#include "core/BasicObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

template <class T>
class Singletion : public BasicObject {
public:
    static T* Instance() {
        if (m_ShuttingDown) {
            // Every blank of the warning is a no-break space.
            platform::Log::Warning("[Singleton]\u00A0Instance\u00A0'" + TypeNameOf() +
                                   "'\u00A0already\u00A0destroyed.\u00A0Returning\u00A0null.");
            return nullptr;
        }
        std::lock_guard<std::mutex> lock(m_Lock);
        if (!m_Instance) {
            m_Instance = platform::GameObject::FindObjectOfType<T>();
            if (!m_Instance) {
                auto* go = platform::GameObject::Create(TypeNameOf() + "\u00A0(Singleton)");
                m_Instance = go->template AddComponent<T>();
                platform::GameObject::DontDestroyOnLoad(go);
            }
        }
        return m_Instance.get();
    }

    static bool ShuttingDown() { return m_ShuttingDown; }
    // A new run (tests): forget the instance and the shut-down.
    static void ResetSingleton() {
        m_ShuttingDown = false;
        m_Instance.reset();
    }

    // Subclasses that override these call the base.
    void OnDestroy() override {
        if (m_Instance.get() == static_cast<T*>(this)) m_ShuttingDown = true;
    }
    void OnApplicationQuit() override { m_ShuttingDown = true; }

protected:
    static inline bool m_ShuttingDown = false;
    static inline std::mutex m_Lock;
    static inline platform::Ref<T> m_Instance;

private:
    static std::string TypeNameOf() {
        int status = 0;
        char* d = abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status);
        std::string out = (status == 0 && d) ? d : typeid(T).name();
        std::free(d);
        return out;
    }
};
