// Keeps the library valid while its folders are still empty.
