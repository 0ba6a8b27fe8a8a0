// The baseline of start-up measurements: a C++ program that does nothing, linked statically.
int main() {
  return 0;
}
