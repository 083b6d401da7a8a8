// Anchors the library while the store is being written.
