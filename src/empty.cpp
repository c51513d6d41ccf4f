// Keeps the library non-empty before the first package lands.
