// The translation unit that compiles the test programs' precompiled header (tests/CMakeLists.txt);
// it holds nothing of its own.
