// Carries the test programs' precompiled headers; it runs no test of its own.
