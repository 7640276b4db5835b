/* A library that the test model library depends on: found beside it through
 * the model library's run path. */
__attribute__((visibility("default"))) int HelperScale(void) {
    return 3;
}
