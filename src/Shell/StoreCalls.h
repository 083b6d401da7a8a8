#pragma once

#include <QString>
#include <QStringList>

// Store operations of Storage Atlas that the drop target calls; they land with the Atlas
// part of the store, and until a store offers them the call does nothing.
namespace StoreCalls {

// Storage Atlas with `folder` as its only level.
template <typename Store>
void openInAtlas(Store& store, const QString& folder)
{
    if constexpr (requires { store.setLensStack(QStringList{}); store.lensEnter(folder); }) {
        store.setLensStack({});
        store.lensEnter(folder);
    }
}

}  // namespace StoreCalls
