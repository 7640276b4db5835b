// veltraExt32 -s SIZE INPUT OUTPUT: the thumbnail of a model file.
#include "loader/Thumbnailer.h"

int main(int argc, char** argv) { return thumbnailer::Run(argc, argv); }
