#pragma once
#include "engine/scene/DataAsset.h"
#include "engine/scene/Prefab.h"
#include "game/ui/windows/Window.h"

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace UI::Windows {

// A readable full name of a type, such as "UI::Windows::ToastMessage".
std::string ReadableTypeName(const char* mangledName);
inline std::string ReadableTypeName(const std::type_info& type) { return ReadableTypeName(type.name()); }

// One window template: the builder of its object tree and the window kind it builds.
class WindowTemplate {
public:
    Engine::Prefab Prefab;
    // False: at most one window of this kind is open at a time. Copied onto every instance.
    bool AllowsDuplicates = false;

    template <typename K>
    static WindowTemplate Of(Engine::Prefab prefab, bool allowsDuplicates = false) {
        static_assert(std::is_base_of_v<Window, K>, "a window template builds a Window");
        WindowTemplate t;
        t.Prefab = std::move(prefab);
        t.AllowsDuplicates = allowsDuplicates;
        AddKinds<K>(t._kinds);
        return t;
    }

    // True when the built window is a T: its kind is T or derives from T.
    template <typename T>
    bool Builds() const {
        for (const std::type_index& kind : _kinds)
            if (kind == std::type_index(typeid(T))) return true;
        return false;
    }
    std::string KindName() const { return _kinds.empty() ? std::string() : ReadableTypeName(_kinds.front().name()); }

private:
    // The kind first, then each base kind up to Window.
    template <typename K>
    static void AddKinds(std::vector<std::type_index>& out) {
        out.emplace_back(typeid(K));
        if constexpr (!std::is_same_v<K, Window>) {
            using Base = typename K::BaseWindow;
            static_assert(std::is_base_of_v<Base, K> && !std::is_same_v<Base, K>,
                          "BaseWindow names a base window kind");
            AddKinds<Base>(out);
        }
    }
    std::vector<std::type_index> _kinds;
};

// The templates the window manager opens windows from, in lookup order.
class WindowsList : public Engine::DataAsset {
public:
    std::vector<WindowTemplate> Windows;

    // The first template whose window is a T, or null.
    template <typename T>
    const WindowTemplate* Find() const {
        for (const WindowTemplate& t : Windows)
            if (t.Builds<T>()) return &t;
        return nullptr;
    }

    // The template of the row named `kind` when its window is a T, or null; for rows that share
    // a generic class (the plain booster questions).
    template <typename T>
    const WindowTemplate* Find(std::string_view kind) const {
        for (const WindowTemplate& t : Windows)
            if (t.Prefab.Name == kind && t.Builds<T>()) return &t;
        return nullptr;
    }
};

}  // namespace UI::Windows
