# PowerShell completion for tool; generated from its command-line grammar, do not edit.
# Load it in a session, or from $PROFILE: . /path/to/tool.ps1
# The program says what to offer, asked with this in its environment:
#   TOOL_COMPLETE=powershell
# It takes the words typed after its name (the last one being completed) and answers "words"
# and the offers, one TEXT<tab>DESCRIPTION a line, or "files" when file names fit the whole
# word, "files=" when they fit what follows its first "=".

Register-ArgumentCompleter -Native -CommandName 'tool' -ScriptBlock {
    param($wordToComplete, $commandAst, $cursorPosition)

    # The words before the one being completed, as the program will see them.
    $words = @(foreach ($element in $commandAst.CommandElements) {
        if ($element.Extent.EndOffset -lt $cursorPosition) {
            if ($element -is [System.Management.Automation.Language.StringConstantExpressionAst]) {
                $element.Value
            } else {
                $element.Extent.Text
            }
        }
    })
    $cur = "$wordToComplete"
    $arguments = @($words | Select-Object -Skip 1) + $cur
    # From 7.3 on, PowerShell passes each word as it is; before, it drops empty words and leaves
    # quotes unescaped, so they are written as a Windows program reads its command line.
    $PSNativeCommandArgumentPassing = 'Standard'
    if ($PSVersionTable.PSVersion -lt [version]'7.3') {
        $arguments = @(foreach ($word in $arguments) {
            $word = $word -replace '(\\*)"', '$1$1\"'
            if ($word -eq '') {
                '""'
            } elseif ($word -match '\s') {
                $word -replace '(\\+)$', '$1$1' # PowerShell puts quotes around it
            } else {
                $word
            }
        })
    }

    $saved = $env:TOOL_COMPLETE, [Console]::OutputEncoding
    try {
        $env:TOOL_COMPLETE = 'powershell'
        try { [Console]::OutputEncoding = [System.Text.Encoding]::UTF8 } catch {}
        $program = $words[0]
        $answer = @(& $program @arguments 2>$null)
    } finally {
        $env:TOOL_COMPLETE = $saved[0]
        try { [Console]::OutputEncoding = $saved[1] } catch {}
    }

    $kind = if ($answer.Count -gt 0) { $answer[0] } else { '' }
    if ($kind -ceq 'words') {
        foreach ($line in @($answer | Select-Object -Skip 1)) {
            $text, $tip = $line -split "`t", 2
            if (-not $tip) { $tip = $text }
            [System.Management.Automation.CompletionResult]::new($text, $text, 'ParameterValue', $tip)
        }
    } elseif ($kind -clike 'files*') {
        $lead = if ($kind -ceq 'files=') { $cur.Substring(0, $cur.IndexOf('=') + 1) } else { '' }
        $value = $cur.Substring($lead.Length)
        foreach ($file in [System.Management.Automation.CompletionCompleters]::CompleteFilename($value)) {
            [System.Management.Automation.CompletionResult]::new(
                $lead + $file.CompletionText, $file.ListItemText, $file.ResultType, $file.ToolTip)
        }
    }
}
