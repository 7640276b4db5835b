/* Does nothing and reports success, yet is a complete program. */
int main(void) { return 0; }
