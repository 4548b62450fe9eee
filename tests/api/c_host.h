/* The checks of the C host (c_host.c). */
#ifndef YX_TEST_C_HOST_H
#define YX_TEST_C_HOST_H

#ifdef __cplusplus
extern "C" {
#endif

int yxCHostDrivesAnEngine(void);
int yxCHostUsesListsAndRecords(void);
int yxCHostReadsAndEditsAModel(void);
int yxCHostWritesSqlAndSearchesTheFromTree(void);
int yxCHostEditsClausesAsRows(void);
int yxCHostCallsTheEditingTools(void);
/* Renders the diagram to `picture` (a PNG) where the library paints. */
int yxCHostDrivesADiagram(const char* picture);

#ifdef __cplusplus
}
#endif

#endif
