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

#ifdef __cplusplus
}
#endif

#endif
