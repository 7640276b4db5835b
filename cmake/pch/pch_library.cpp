// The owner of a shared precompiled header needs one source to compile.
namespace veltra_pch {
int Anchor() { return 0; }
}
